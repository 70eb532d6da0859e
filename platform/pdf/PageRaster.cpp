/*
 * Draws one PDF page through poppler and converts the result to opaque RGBA. The request is
 * checked against the page sizes read at load, then the page is created and drawn under the
 * document's lock, and the pixels are copied row by row into the returned picture. Each failed
 * check returns nothing rather than a partial picture.
 */
#include "platform/pdf/PageRaster.h"

#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <cstring>
#include <memory>

#include "platform/pdf/PdfDocumentImpl.h"

namespace kampus::pdf {

namespace {

// Poppler's BGR24 pixels are B, G, R bytes; textures take R, G, B, A bytes (opaque: the page is
// drawn on white paper).
void bgrToRgba(const poppler::image& image, std::vector<std::uint8_t>& rgba) {
    const int width = image.width(), height = image.height();
    rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    std::uint8_t* out = rgba.data();
    for (int y = 0; y < height; ++y) {
        // Each row starts at a multiple of bytes_per_row, which may exceed width * 3 when rows are
        // padded.
        const auto* in = reinterpret_cast<const std::uint8_t*>(image.const_data()) +
                         std::size_t(y) * std::size_t(image.bytes_per_row());
        for (int x = 0; x < width; ++x, out += 4, in += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            out[3] = 255;
        }
    }
}

}  // namespace

std::optional<render::PixelImage> rasterisePage(const PdfDocument& document, int index, int width, int height) {
    // An index outside the document gives {0, 0}, so the size check below also rejects bad indexes
    // and keeps the resolutions from dividing by zero.
    const PageSize size = document.pageSize(index);
    if (size.width <= 0 || size.height <= 0 || width < 1 || height < 1 || width > kMaxPictureSide ||
        height > kMaxPictureSide) {
        return std::nullopt;
    }
    const PdfDocument::Impl& impl = document.impl();
    // Held until return, so the page is also destroyed under the lock.
    std::lock_guard lock(impl.mutex);
    std::unique_ptr<poppler::page> page(impl.document->create_page(index));
    if (!page) return std::nullopt;

    poppler::page_renderer renderer;
    renderer.set_render_hints(poppler::page_renderer::antialiasing | poppler::page_renderer::text_antialiasing);
    renderer.set_image_format(poppler::image::format_bgr24);
    renderer.set_paper_color(0xffffffff);
    // Separate horizontal and vertical resolutions stretch the page to fill the picture exactly.
    const double xDpi = 72.0 * width / size.width, yDpi = 72.0 * height / size.height;
    // A 612 x 792 point page drawn to 1224 x 792 pixels gets xDpi 144 and yDpi 72.
    const poppler::image image = renderer.render_page(page.get(), xDpi, yDpi, 0, 0, width, height);
    // bgrToRgba() reads three bytes per pixel, so another format must not reach it.
    if (!image.is_valid() || image.format() != poppler::image::format_bgr24 || image.width() != width ||
        image.height() != height) {
        return std::nullopt;
    }
    render::PixelImage picture;
    picture.width = width;
    picture.height = height;
    bgrToRgba(image, picture.rgba);
    return picture;
}

}  // namespace kampus::pdf
