// The rasterising step of page rendering, on the calling thread: one page of a document drawn on
// white to exactly width x height RGBA pixels. The renderer runs it on its worker; the benchmark
// times it directly.
#pragma once

#include <optional>

#include "platform/pdf/PdfDocument.h"
#include "platform/render/PixelImage.h"

namespace kampus::pdf {

// Sides above this are refused: a picture of 8192 x 8192 already takes 256 MB, and a page's size in
// points comes from the downloaded file.
inline constexpr int kMaxPictureSide = 8192;

// None for an invalid document, an index outside its pages, a side below 1 or above kMaxPictureSide,
// or a page poppler cannot draw.
std::optional<render::PixelImage> rasterisePage(const PdfDocument& document, int index, int width, int height);

}  // namespace kampus::pdf
