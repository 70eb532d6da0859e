// The desktop window takes the size and full-screen mode the Screen asks for.
#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/WindowScreen.h"

namespace kampus::render {

void applyResolution(SDL_Window* window, const Screen& screen) {
    const int w = screen.current.width, h = screen.current.height;
    switch (screen.mode) {
    case FullScreenMode::FullScreenWindow:
        // Keeps the desktop's own display mode, so the asked width and height play no part here.
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    case FullScreenMode::ExclusiveFullScreen: {
        SDL_DisplayMode wanted{}, closest{};
        wanted.w = w;
        wanted.h = h;
        // The display index is negative on an error; the first display is used then. If no mode
        // fits, the window keeps the one it had.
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
        // Checked before the window is touched, so a bad size also leaves full screen as it is.
        if (w <= 0 || h <= 0) {
            Log::Warn("ignoring the window size " + std::to_string(w) + "x" + std::to_string(h));
            return;
        }
        // Full screen and maximizing are undone before the size is set, and centring comes last
        // because it depends on the new size.
        SDL_SetWindowFullscreen(window, 0);
        SDL_RestoreWindow(window);
        SDL_SetWindowSize(window, w, h);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
}

}  // namespace kampus::render
