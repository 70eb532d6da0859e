// What the engine's Screen asks of the window: the display's resolutions, the window size and
// full-screen mode, and the cursor's lock and visibility.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/engine/Screen.h"

namespace kampus::render {

// The distinct sizes the window's display offers, ascending (empty when SDL reports none).
std::vector<Resolution> displayResolutions(SDL_Window* window);

// Resizes the window or changes its full-screen mode to match `screen.current` and `screen.mode`;
// the new size reaches `screen.current` through the window's resize events.
void applyResolution(SDL_Window* window, const Screen& screen);

// Applies cursor lock, visibility and picture when they change.
class CursorControl {
public:
    CursorControl() = default;
    ~CursorControl();
    CursorControl(const CursorControl&) = delete;
    CursorControl& operator=(const CursorControl&) = delete;

    void apply(SDL_Window* window, const Screen& screen);
    bool locked() const { return applied_ && lock_ == CursorLockMode::Locked; }

private:
    void applyPicture(const Screen& screen);

    SDL_Cursor* cursor_ = nullptr;  // ours, freed when replaced
    std::string image_;
    int hotX_ = 0, hotY_ = 0;
    bool applied_ = false;
    CursorLockMode lock_ = CursorLockMode::None;
    bool visible_ = true;
    bool warnedRelative_ = false;
};

}  // namespace kampus::render
