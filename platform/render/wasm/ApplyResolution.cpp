// A page cannot size the browser's window: the canvas fills the page whatever resolution the Screen
// asks for, and full screen is the browser's own (its key or menu). The Screen learns the size the
// canvas really has from the resize event this sends.
#include <SDL.h>
#include <emscripten/html5.h>

#include "platform/render/WindowScreen.h"

namespace kampus::render {

void applyResolution(SDL_Window* window, const Screen&) {
    double width = 0, height = 0;
    if (emscripten_get_element_css_size("#canvas", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS || width < 1 || height < 1)
        return;
    SDL_SetWindowSize(window, int(width), int(height));
}

}  // namespace kampus::render
