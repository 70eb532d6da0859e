// The frame loop of a program without a window (the -batchmode server): real time feeds the engine
// clock at a fixed frame rate until the engine is asked to quit or a stop signal arrives.
#pragma once

namespace kampus {

class Engine;

// Runs until engine.Quit(), SIGINT or SIGTERM; returns the process exit code.
int runHeadless(Engine& engine, double framesPerSecond);

}  // namespace kampus
