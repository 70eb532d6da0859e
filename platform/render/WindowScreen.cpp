/*
 * Lists the sizes a window's display offers and carries the Screen's cursor settings over to SDL.
 * The cursor control remembers what it last applied, so repeated calls reach SDL only on a change.
 * The picture is compared separately from lock and visibility, so either can change alone.
 */
#include "platform/render/WindowScreen.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/PixelImage.h"

namespace kampus::render {

std::vector<Resolution> displayResolutions(SDL_Window* window) {
    // SDL gives a negative index on failure; the first display stands in then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    std::vector<Resolution> out;
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) != 0 || mode.w <= 0 || mode.h <= 0) continue;
        const Resolution r{mode.w, mode.h};
        // Modes that differ only in refresh rate or pixel format share a size, so one entry is
        // kept.
        if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
    }
    std::sort(out.begin(), out.end(), [](const Resolution& a, const Resolution& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    return out;
}

CursorControl::~CursorControl() {
    if (cursor_) SDL_FreeCursor(cursor_);
}

void CursorControl::applyPicture(const Screen& screen) {
    if (screen.cursorImage == image_ && screen.cursorHotSpotX == hotX_ && screen.cursorHotSpotY == hotY_) return;
    // Remembered before loading, so a picture that fails is tried and warned about once, not on
    // every call.
    image_ = screen.cursorImage;
    hotX_ = screen.cursorHotSpotX;
    hotY_ = screen.cursorHotSpotY;
    SDL_Cursor* made = nullptr;
    if (!image_.empty()) {
        if (auto picture = loadImageFile(image_)) {
            // The surface borrows the picture's pixels, so `picture` must outlive it.
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture->rgba.data(), picture->width, picture->height,
                                                                      32, picture->width * 4, SDL_PIXELFORMAT_RGBA32);
            if (surface) {
                made = SDL_CreateColorCursor(surface, std::clamp(hotX_, 0, picture->width - 1),
                                             std::clamp(hotY_, 0, picture->height - 1));
                SDL_FreeSurface(surface);
            }
        }
        if (!made) Log::Warn("the pointer picture " + image_ + " could not be used; keeping the arrow");
    }
    // Switch first, free after: the old cursor may still be the active one.
    SDL_SetCursor(made ? made : SDL_GetDefaultCursor());
    if (cursor_) SDL_FreeCursor(cursor_);
    cursor_ = made;
}

void CursorControl::apply(SDL_Window* window, const Screen& screen) {
    applyPicture(screen);
    // `applied_` lets the first call through even when the Screen matches the initial fields.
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
    // Locking hides the cursor even when the Screen wants it visible.
    SDL_ShowCursor(visible_ && !relative ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace kampus::render
