/*
 * Awake switches to the full-screen size and records it, Start wires the button, and each press
 * then flips between that size and half of it. The recorded size and the half-size flag are the
 * state these steps share.
 */
#include "core/ResolutionChanger.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Platform.h"

namespace kampus {

void ResolutionChanger::Awake() {
    if (Platform::IsAndroid()) return;
    auto& screen = engine().screen();
    // Calling back() on an empty list is undefined, so the display is left alone.
    if (screen.resolutions.empty()) return;
    // Taking the last entry relies on the list being sorted with the largest size at its end.
    const Resolution largest = screen.resolutions.back();
    screen.SetResolution(largest.width, largest.height, FullScreenMode::FullScreenWindow);
    originalWidth = largest.width;
    originalHeight = largest.height;
}

void ResolutionChanger::Start() {
    if (!switchResolutionButton) return;
    if (Platform::IsAndroid()) {
        switchResolutionButton->gameObject().SetActive(false);
        switchResolutionButton->interactable = false;
    } else if (Platform::IsWindowsLike()) {
        switchResolutionButton->interactable = true;
    }
    switchResolutionButton->onClick.Subscribe([this] { ToggleResolution(); }, lifetime());
}

void ResolutionChanger::ToggleResolution() {
    auto& screen = engine().screen();
    // The half is taken from the recorded size, not the current one, so repeated presses never
    // shrink it further: 1920x1080 gives 960x540, then 1920x1080 again.
    if (isHalfResolution) screen.SetResolution(originalWidth, originalHeight, FullScreenMode::FullScreenWindow);
    else screen.SetResolution(originalWidth / 2, originalHeight / 2, FullScreenMode::Windowed);
    isHalfResolution = !isHalfResolution;
}

}  // namespace kampus
