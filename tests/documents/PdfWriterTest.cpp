/*
 * Draws small documents with PdfWriter and reads the finished bytes back through poppler, so the
 * checks rest on what a separate PDF reader finds. A writer gets its page size, takes drawing
 * calls and newPage(), and hands over the bytes with finish(); open() turns them into a document,
 * from which pageText() and wordBox() pull out what to compare. finish() has to come last: drawing
 * after it is refused, and a second finish() returns nothing.
 */
#include "api/documents/PdfWriter.h"

#include "platform/log/Log.h"

#include <gtest/gtest.h>
#include <poppler-document.h>
#include <poppler-font.h>
#include <poppler-page.h>

#include <memory>
#include <string>

namespace kampus::api::documents {
namespace {

// poppler takes over the buffer it loads from by swapping it out of the vector, so it gets a local
// copy, which also converts the bytes to char. A failed load gives a null pointer, which is why
// callers assert the document before using it.
std::unique_ptr<poppler::document> open(const std::vector<std::uint8_t>& bytes) {
    std::vector<char> data(bytes.begin(), bytes.end());
    return std::unique_ptr<poppler::document>(poppler::document::load_from_data(&data));
}

std::string pageText(const poppler::document& doc, int index) {
    // create_page() hands ownership to the caller, hence the unique_ptr.
    std::unique_ptr<poppler::page> page(doc.create_page(index));
    const poppler::byte_array utf8 = page->text().to_utf8();
    return std::string(utf8.begin(), utf8.end());
}

// The box poppler finds around the word that starts with `word` on page `index`.
poppler::rectf wordBox(const poppler::document& doc, int index, const std::string& word) {
    std::unique_ptr<poppler::page> page(doc.create_page(index));
    for (const poppler::text_box& box : page->text_list()) {
        const poppler::byte_array utf8 = box.text().to_utf8();
        if (std::string(utf8.begin(), utf8.end()) == word) {
            return box.bbox();
        }
    }
    // ADD_FAILURE records the failure but lets the function go on to return a value, which a fatal
    // assertion would not allow here.
    ADD_FAILURE() << "no word " << word;
    return {};
}

TEST(PdfWriterTest, PagesHaveTheCountAndSizeAskedFor) {
    struct Case {
        const char* name;
        double width, height;
        int newPages;
        bool drawOnEach;
        int expectedPages;
    };
    const Case cases[] = {
        {"nothing drawn is one blank page", 842, 595, 0, false, 1},
        {"drawing before newPage starts the first page", 842, 595, 0, true, 1},
        {"three pages drawn on", 595, 842, 3, true, 3},
        {"blank pages asked for are kept", 300, 200, 2, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfWriter writer(c.width, c.height);
        // With no newPage() call this rectangle is the only drawing, so it has to open the first
        // page by itself; one page is expected, not two.
        if (c.drawOnEach && c.newPages == 0) {
            writer.rectangle(10, 10, 50, 50, {1, 0, 0});
        }
        for (int i = 0; i < c.newPages; ++i) {
            writer.newPage();
            if (c.drawOnEach) {
                writer.text(20, 40, "Halaman " + std::to_string(i + 1), 12);
            }
        }
        auto doc = open(writer.finish());
        ASSERT_TRUE(doc);
        ASSERT_EQ(doc->pages(), c.expectedPages);
        for (int i = 0; i < doc->pages(); ++i) {
            std::unique_ptr<poppler::page> page(doc->create_page(i));
            const poppler::rectf size = page->page_rect(poppler::media_box);
            EXPECT_NEAR(size.width(), c.width, 0.01);
            EXPECT_NEAR(size.height(), c.height, 0.01);
            // Only cases that wrote text have something to find. Page index 1 must hold "Halaman
            // 2", which also shows that the pages keep their order.
            if (c.drawOnEach && c.newPages > 0) {
                EXPECT_NE(pageText(*doc, i).find("Halaman " + std::to_string(i + 1)), std::string::npos);
            }
        }
    }
}

TEST(PdfWriterTest, NamesInAnyLatinScriptComeBackAsWrittenFromEmbeddedFonts) {
    PdfWriter writer(842, 595);
    writer.text(421, 200, "Siti Nurhaliza", 28, Align::Centre, true);
    writer.text(60, 260, "José Ñúñez", 16);
    writer.text(780, 320, "Dewi Ayu Lestari", 16, Align::Right, false, {0.1, 0.2, 0.6});
    writer.line(60, 340, 780, 340, 1.5);
    auto doc = open(writer.finish());
    ASSERT_TRUE(doc);
    const std::string text = pageText(*doc, 0);
    for (const char* name : {"Siti Nurhaliza", "José Ñúñez", "Dewi Ayu Lestari"}) {
        EXPECT_NE(text.find(name), std::string::npos) << name << " not in: " << text;
    }
    const std::vector<poppler::font_info> fonts = doc->fonts();
    ASSERT_FALSE(fonts.empty());
    for (const poppler::font_info& font : fonts) {
        EXPECT_TRUE(font.is_embedded()) << font.name();
    }
}

TEST(PdfWriterTest, AlignmentPlacesTheTextEdgeOrCentreAtX) {
    PdfWriter writer(600, 400);
    writer.text(100, 100, "Kiri", 20, Align::Left);
    writer.text(300, 200, "Tengah", 20, Align::Centre);
    writer.text(500, 300, "Kanan", 20, Align::Right, true);
    auto doc = open(writer.finish());
    ASSERT_TRUE(doc);
    const poppler::rectf left = wordBox(*doc, 0, "Kiri");
    const poppler::rectf centre = wordBox(*doc, 0, "Tengah");
    const poppler::rectf right = wordBox(*doc, 0, "Kanan");
    // The x passed in means something else for each alignment: 100 is the left edge, 300 the
    // middle of the box and 500 the right edge.
    EXPECT_NEAR(left.left(), 100, 2);
    EXPECT_NEAR((centre.left() + centre.right()) / 2, 300, 2);
    EXPECT_NEAR(right.right(), 500, 2);
    // y is the baseline measured from the top: the word sits just above it.
    EXPECT_LT(centre.top(), 200);
    EXPECT_GT(centre.bottom(), 190);
}

TEST(PdfWriterTest, IllFormedTextDoesNotLoseTheRestOfTheDocument) {
    PdfWriter writer(400, 300);
    // \xC3 opens a two-byte UTF-8 sequence but a space follows, and \xFF never occurs in UTF-8.
    // Only the later text and the next page are checked, so how the bad line itself comes out is
    // left open.
    writer.text(20, 50, "Nama \xC3 rusak \xFF", 14);
    writer.text(20, 100, "Sesudahnya", 14);
    writer.newPage();
    writer.text(20, 50, "Halaman dua", 14);
    auto doc = open(writer.finish());
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->pages(), 2);
    EXPECT_NE(pageText(*doc, 0).find("Sesudahnya"), std::string::npos);
    EXPECT_NE(pageText(*doc, 1).find("Halaman dua"), std::string::npos);
}

TEST(PdfWriterTest, FinishedWriterRefusesMoreWorkWithoutCrashing) {
    Log::Capture log;
    PdfWriter writer(200, 200);
    writer.text(10, 50, "Sekali", 12);
    const std::vector<std::uint8_t> first = writer.finish();
    ASSERT_FALSE(first.empty());

    writer.text(10, 80, "Terlambat", 12);
    writer.line(0, 0, 100, 100, 1);
    writer.rectangle(0, 0, 10, 10, {});
    writer.newPage();
    EXPECT_TRUE(writer.finish().empty());
    // One message for each of the four refused calls: text, line, rectangle and newPage. The
    // second finish() has its own message.
    EXPECT_EQ(log.count("after finish() ignored"), 4);
    EXPECT_TRUE(log.contains("finish() called twice"));

    auto doc = open(first);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->pages(), 1);
    EXPECT_EQ(pageText(*doc, 0).find("Terlambat"), std::string::npos);
}

}  // namespace
}  // namespace kampus::api::documents
