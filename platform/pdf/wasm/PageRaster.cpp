// No page of the browser build's documents can be drawn (see wasm/PdfDocument.cpp).
#include "platform/pdf/PageRaster.h"

namespace kampus::pdf {

std::optional<render::PixelImage> rasterisePage(const PdfDocument&, int, int, int) { return std::nullopt; }

}  // namespace kampus::pdf
