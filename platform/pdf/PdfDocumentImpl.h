// What a PdfDocument holds, for the rasteriser in this folder: poppler's document over our copy of
// the file, and the page sizes read once at load.
#pragma once

#include <poppler-document.h>

#include <memory>
#include <mutex>

#include "platform/pdf/PdfDocument.h"

namespace kampus::pdf {

struct PdfDocument::Impl {
    std::vector<std::uint8_t> bytes;  // poppler reads from here; it lives as long as `document`
    std::unique_ptr<poppler::document> document;
    std::vector<PageSize> pageSizes;  // one per page; empty when the document is not valid
    // A poppler document is not safe to use from two threads at once (two engines' workers could
    // render the same shared document).
    mutable std::mutex mutex;
};

}  // namespace kampus::pdf
