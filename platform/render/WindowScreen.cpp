#include "platform/render/WindowScreen.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"

namespace kampus::render {

std::vector<Resolution> displayResolutions(SDL_Window* window) {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    std::vector<Resolution> out;
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) != 0 || mode.w <= 0 || mode.h <= 0) continue;
        const Resolution r{mode.w, mode.h};
        if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
    }
    std::sort(out.begin(), out.end(), [](const Resolution& a, const Resolution& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    return out;
}

void applyResolution(SDL_Window* window, const Screen& screen) {
    const int w = screen.current.width, h = screen.current.height;
    switch (screen.mode) {
    case FullScreenMode::FullScreenWindow:
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    case FullScreenMode::ExclusiveFullScreen: {
        SDL_DisplayMode wanted{}, closest{};
        wanted.w = w;
        wanted.h = h;
        if (SDL_GetClosestDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window)), &wanted, &closest))
            SDL_SetWindowDisplayMode(window, &closest);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
        return;
    }
    case FullScreenMode::MaximizedWindow:
        SDL_SetWindowFullscreen(window, 0);
        SDL_MaximizeWindow(window);
        return;
    case FullScreenMode::Windowed:
        if (w <= 0 || h <= 0) {
            Log::Warn("ignoring the window size " + std::to_string(w) + "x" + std::to_string(h));
            return;
        }
        SDL_SetWindowFullscreen(window, 0);
        SDL_RestoreWindow(window);
        SDL_SetWindowSize(window, w, h);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
}

void CursorControl::apply(SDL_Window* window, const Screen& screen) {
    if (applied_ && screen.cursorLock == lock_ && screen.cursorVisible == visible_) return;
    applied_ = true;
    lock_ = screen.cursorLock;
    visible_ = screen.cursorVisible;
    const bool relative = lock_ == CursorLockMode::Locked;
    if (SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE) != 0 && relative && !warnedRelative_) {
        warnedRelative_ = true;
        Log::Warn(std::string("the cursor cannot be locked here: ") + SDL_GetError());
    }
    SDL_SetWindowGrab(window, lock_ == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(visible_ && !relative ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace kampus::render
