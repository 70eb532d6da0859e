// A PDF document built from downloaded bytes. Bytes that are not a readable PDF still make a document,
// one whose isValid() is false and which has no pages; nothing here throws.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace kampus::pdf {

// A page's size in PDF points (1/72 inch) at scale 1.
struct PageSize {
    double width = 0, height = 0;
};

class PdfDocument {
public:
    // Takes the whole file; the document keeps its own copy of what it needs.
    static std::shared_ptr<const PdfDocument> fromBytes(std::vector<std::uint8_t> bytes);
    ~PdfDocument();

    bool isValid() const;
    int pageCount() const;  // 0 when not valid
    // {0, 0} for an index outside [0, pageCount()).
    PageSize pageSize(int index) const;

    struct Impl;
    const Impl& impl() const { return *impl_; }

private:
    explicit PdfDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace kampus::pdf
