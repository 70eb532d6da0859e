#include "platform/pdf/PdfDocument.h"

#include <poppler-global.h>
#include <poppler-page.h>

#include <climits>
#include <mutex>
#include <string>

#include "platform/log/Log.h"
#include "platform/pdf/PdfDocumentImpl.h"

namespace kampus::pdf {

namespace {

// Poppler prints its complaints about damaged files to stderr; they are informal lines for our log.
void routePopplerMessages() {
    static std::once_flag once;
    std::call_once(once, [] {
        poppler::set_debug_error_function([](const std::string& message, void*) { Log::Info("pdf: " + message); },
                                          nullptr);
    });
}

// The size the page is shown at: its crop box, turned with the page's own rotation.
PageSize shownSize(const poppler::page& page) {
    const poppler::rectf box = page.page_rect(poppler::crop_box);
    const bool quarterTurn =
        page.orientation() == poppler::page::landscape || page.orientation() == poppler::page::seascape;
    return quarterTurn ? PageSize{box.height(), box.width()} : PageSize{box.width(), box.height()};
}

}  // namespace

std::shared_ptr<const PdfDocument> PdfDocument::fromBytes(std::vector<std::uint8_t> bytes) {
    routePopplerMessages();
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    if (!impl->bytes.empty() && impl->bytes.size() <= std::size_t(INT_MAX)) {
        impl->document.reset(poppler::document::load_from_raw_data(
            reinterpret_cast<const char*>(impl->bytes.data()), int(impl->bytes.size())));
    }
    // A locked document opens but shows nothing without its password: not readable here.
    if (impl->document && !impl->document->is_locked()) {
        const int pages = impl->document->pages();
        for (int i = 0; i < pages; ++i) {
            std::unique_ptr<poppler::page> page(impl->document->create_page(i));
            impl->pageSizes.push_back(page ? shownSize(*page) : PageSize{});
        }
    }
    if (impl->pageSizes.empty()) {
        impl->document.reset();
        impl->bytes.clear();
    }
    return std::shared_ptr<const PdfDocument>(new PdfDocument(std::move(impl)));
}

PdfDocument::PdfDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PdfDocument::~PdfDocument() = default;

bool PdfDocument::isValid() const { return !impl_->pageSizes.empty(); }

int PdfDocument::pageCount() const { return int(impl_->pageSizes.size()); }

PageSize PdfDocument::pageSize(int index) const {
    if (index < 0 || index >= pageCount()) return {};
    return impl_->pageSizes[std::size_t(index)];
}

}  // namespace kampus::pdf
