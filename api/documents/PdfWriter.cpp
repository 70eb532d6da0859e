#include "api/documents/PdfWriter.h"

#include "platform/log/Log.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <unicode/unistr.h>

namespace kampus::api::documents {

namespace {

// DejaVu covers Latin (with every accent Indonesian and Spanish names use), Greek and Cyrillic;
// cairo embeds the subset of glyphs a document uses.
constexpr const char* kFontFamily = "DejaVu Sans";

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// cairo puts the whole drawing context into an error state on ill-formed UTF-8, which would lose
// the rest of the document: bad sequences print as U+FFFD instead.
std::string wellFormed(const std::string& utf8) {
    std::string out;
    icu::UnicodeString::fromUTF8(utf8).toUTF8String(out);
    return out;
}

void setColour(cairo_t* cr, Rgb colour) { cairo_set_source_rgb(cr, colour.r, colour.g, colour.b); }

}  // namespace

struct PdfWriter::Impl {
    std::vector<std::uint8_t> bytes;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    bool pageOpen = false;
    bool finished = false;

    // False (and a log line) once the document is finished: drawing then has nowhere to go.
    bool draw(const char* what) {
        if (finished) {
            Log::Warn(std::string("PdfWriter: ") + what + " after finish() ignored");
            return false;
        }
        pageOpen = true;
        return true;
    }
};

PdfWriter::PdfWriter(double widthPoints, double heightPoints) : impl_(new Impl) {
    impl_->surface = cairo_pdf_surface_create_for_stream(appendBytes, &impl_->bytes, widthPoints, heightPoints);
    impl_->cr = cairo_create(impl_->surface);
}

PdfWriter::~PdfWriter() {
    cairo_destroy(impl_->cr);
    cairo_surface_destroy(impl_->surface);
    delete impl_;
}

void PdfWriter::newPage() {
    if (impl_->finished) {
        Log::Warn("PdfWriter: newPage() after finish() ignored");
        return;
    }
    // cairo's surface starts on its first page already; every later page follows a show_page.
    if (impl_->pageOpen) {
        cairo_show_page(impl_->cr);
    }
    impl_->pageOpen = true;
}

void PdfWriter::text(double x, double y, const std::string& utf8, double sizePoints, Align align, bool bold,
                     Rgb colour) {
    if (!impl_->draw("text()")) {
        return;
    }
    cairo_t* cr = impl_->cr;
    const std::string shown = wellFormed(utf8);
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, sizePoints);
    double left = x;
    if (align != Align::Left) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, shown.c_str(), &extents);
        left -= align == Align::Centre ? extents.x_advance / 2 : extents.x_advance;
    }
    setColour(cr, colour);
    cairo_move_to(cr, left, y);
    cairo_show_text(cr, shown.c_str());
    cairo_new_path(cr);
}

void PdfWriter::line(double x0, double y0, double x1, double y1, double widthPoints, Rgb colour) {
    if (!impl_->draw("line()")) {
        return;
    }
    cairo_t* cr = impl_->cr;
    setColour(cr, colour);
    cairo_set_line_width(cr, widthPoints);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

void PdfWriter::rectangle(double x, double y, double width, double height, Rgb fill) {
    if (!impl_->draw("rectangle()")) {
        return;
    }
    cairo_t* cr = impl_->cr;
    setColour(cr, fill);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
}

std::vector<std::uint8_t> PdfWriter::finish() {
    if (impl_->finished) {
        Log::Warn("PdfWriter: finish() called twice; the document was already returned");
        return {};
    }
    impl_->finished = true;
    // An explicit last show_page: cairo leaves out a trailing page nothing was drawn on, but a
    // page asked for with newPage() belongs in the document even when blank.
    if (impl_->pageOpen) {
        cairo_show_page(impl_->cr);
    }
    cairo_surface_finish(impl_->surface);
    const cairo_status_t status = cairo_surface_status(impl_->surface);
    const cairo_status_t drawStatus = cairo_status(impl_->cr);
    if (status != CAIRO_STATUS_SUCCESS || drawStatus != CAIRO_STATUS_SUCCESS) {
        Log::Error(std::string("PdfWriter: the document could not be written: ") +
                   cairo_status_to_string(status != CAIRO_STATUS_SUCCESS ? status : drawStatus));
        return {};
    }
    return std::move(impl_->bytes);
}

}  // namespace kampus::api::documents
