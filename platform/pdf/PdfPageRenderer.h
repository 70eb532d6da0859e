// Turns one page of a document into a texture without blocking the frame: the page is rasterised on a
// worker thread and the picture is registered in the engine's texture cache on the main thread, during
// an engine frame, before `done` runs there. Disposing (or destroying) the renderer drops the renders
// it has not delivered yet; their `done` never runs.
//
// Only the picture delivered last stays registered: each delivery releases the texture of the one
// before it (after its `done` has run), and destroying the renderer releases the last one. Renders
// run one after another on the engine's worker (PdfRenderQueue), in the order they were asked for.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/pdf/PdfDocument.h"

namespace kampus {
class Engine;
}

namespace kampus::pdf {

class PdfPageRenderer {
public:
    // The texture key of a finished page, or empty when the page could not be rendered (invalid
    // document, index out of range, a side below 1 pixel or above kMaxPictureSide in PageRaster.h).
    using Done = std::function<void(const std::string& textureKey)>;

    explicit PdfPageRenderer(Engine& engine);
    ~PdfPageRenderer();
    PdfPageRenderer(const PdfPageRenderer&) = delete;
    PdfPageRenderer& operator=(const PdfPageRenderer&) = delete;

    // Renders page `index` of `document`, scaled to fill `width` x `height` pixels. Each render gets a
    // texture key of its own, so an earlier page's picture is never overwritten while it is shown.
    void render(std::shared_ptr<const PdfDocument> document, int index, int width, int height, Done done);
    void dispose();

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace kampus::pdf
