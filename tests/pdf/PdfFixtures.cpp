/*
 * Draws the test pages with PdfWriter, giving each the same coloured marks and its own numbered
 * title, and returns the finished PDF as bytes.
 */
#include "tests/pdf/PdfFixtures.h"

#include <string>

#include "api/documents/PdfWriter.h"

namespace kampus::pdf::test {

std::vector<std::uint8_t> markedDocument(int pages) {
    using api::documents::PdfWriter;
    PdfWriter writer(kPageWidth, kPageHeight);
    for (int i = 0; i < pages; ++i) {
        writer.newPage();
        writer.rectangle(100, 100, 200, 150, {1, 0, 0});
        // Starts at (800, 550), so it ends exactly on the page's right and bottom edges.
        writer.rectangle(kPageWidth - 42, kPageHeight - 45, 42, 45, {0, 1, 0});
        writer.rectangle(500, 300, 250, 100, {0, 0, 0});
        writer.text(421, 60, "Materi halaman " + std::to_string(i + 1), 24, api::documents::Align::Centre, true);
    }
    return writer.finish();
}

}  // namespace kampus::pdf::test
