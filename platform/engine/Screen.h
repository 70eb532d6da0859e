// What the window offers the program: resolutions, full-screen mode, the frame-rate cap and the
// cursor. Headless engines keep the values without a window.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kampus {

enum class CursorLockMode { None, Locked, Confined };
enum class FullScreenMode { ExclusiveFullScreen, FullScreenWindow, MaximizedWindow, Windowed };

struct Resolution {
    int width = 0, height = 0;
    bool operator==(const Resolution&) const = default;
};

struct Screen {
    // Supported resolutions in ascending order (the window fills it from the display).
    std::vector<Resolution> resolutions{{1280, 720}, {1920, 1080}};
    Resolution current{1280, 720};
    FullScreenMode mode = FullScreenMode::Windowed;
    int targetFrameRate = -1;  // -1: uncapped
    CursorLockMode cursorLock = CursorLockMode::None;
    bool cursorVisible = true;
    // The pointer's picture (a picture file; empty: the system's arrow) and the pixel of it that
    // points, from its top-left corner.
    std::string cursorImage;
    int cursorHotSpotX = 0, cursorHotSpotY = 0;
    // The window applies a change of resolution or mode.
    std::function<void()> onResolutionChanged;

    void SetCursor(std::string image, int hotSpotX, int hotSpotY) {
        cursorImage = std::move(image);
        cursorHotSpotX = hotSpotX;
        cursorHotSpotY = hotSpotY;
    }

    void SetResolution(int w, int h, FullScreenMode m) {
        current = {w, h};
        mode = m;
        if (onResolutionChanged) onResolutionChanged();
    }
};

}  // namespace kampus
