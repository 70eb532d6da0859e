// The browser build has no PDF reader yet (poppler is a desktop library): every document reads as
// one that is not a readable PDF, which the viewers already tell the user about.
#include "platform/pdf/PdfDocument.h"

namespace kampus::pdf {

struct PdfDocument::Impl {};

std::shared_ptr<const PdfDocument> PdfDocument::fromBytes(std::vector<std::uint8_t>) {
    return std::shared_ptr<const PdfDocument>(new PdfDocument(std::make_unique<Impl>()));
}

PdfDocument::PdfDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PdfDocument::~PdfDocument() = default;

bool PdfDocument::isValid() const { return false; }

int PdfDocument::pageCount() const { return 0; }

PageSize PdfDocument::pageSize(int) const { return {}; }

}  // namespace kampus::pdf
