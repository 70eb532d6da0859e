// The engine-owned clock. The window loop feeds it real frame times; tests step it. No component
// reads the wall clock.
#pragma once

namespace kampus {

struct Time {
    double time = 0;               // game seconds since start, scaled by timeScale
    double unscaledTime = 0;       // seconds since start, unscaled
    double deltaTime = 0;          // game seconds of the current frame
    double unscaledDeltaTime = 0;
    double fixedDeltaTime = 0.02;  // physics step
    double fixedTime = 0;
    double timeScale = 1;
    long frameCount = 0;
};

}  // namespace kampus
