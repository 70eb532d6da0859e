/*
 * Checks that PdfDocument::fromBytes reads a generated PDF's page count and sizes, and that
 * unreadable bytes still give an object, one that is invalid and has no pages. Poppler's messages
 * about such input are expected in the log.
 */
#include "platform/pdf/PdfDocument.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/log/Log.h"
#include "tests/pdf/PdfFixtures.h"

namespace kampus::pdf {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST(PdfDocumentTest, ThreePagesWithTheirSizeInPoints) {
    auto document = PdfDocument::fromBytes(test::markedDocument(3));
    ASSERT_TRUE(document->isValid());
    ASSERT_EQ(document->pageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(document->pageSize(i).width, test::kPageWidth, 0.01) << i;
        EXPECT_NEAR(document->pageSize(i).height, test::kPageHeight, 0.01) << i;
    }
    // Indexes on both sides of the valid range 0 to 2 give a size of 0 x 0 rather than an error.
    for (int outside : {-1, 3, 1000}) {
        EXPECT_EQ(document->pageSize(outside).width, 0) << outside;
        EXPECT_EQ(document->pageSize(outside).height, 0) << outside;
    }
}

TEST(PdfDocumentTest, BytesThatAreNoReadablePdfMakeAnInvalidDocumentWithoutThrowing) {
    const std::vector<std::uint8_t> whole = test::markedDocument(3);
    std::vector<std::uint8_t> noise(4096);
    // The fixed seed makes the noise the same on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (auto& b : noise) b = std::uint8_t(random());
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"random bytes", noise},
        {"truncated PDF", {whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2)}},
        {"only the header", bytesOf("%PDF-1.5\n")},
        {"HTML error page", bytesOf("<!DOCTYPE html><html><head><title>404 Not Found</title></head>"
                                    "<body><h1>Not Found</h1></body></html>")},
    };
    // The capture has to be in place before the first document is parsed, and it spans all cases
    // because the log is checked once, after the loop.
    Log::Capture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<const PdfDocument> document;
        ASSERT_NO_THROW(document = PdfDocument::fromBytes(c.bytes));
        // Stopping on a null pointer keeps the lines below from dereferencing it.
        ASSERT_TRUE(document);
        EXPECT_FALSE(document->isValid());
        EXPECT_EQ(document->pageCount(), 0);
        EXPECT_EQ(document->pageSize(0).width, 0);
    }
    // Poppler's complaints about the damaged files land in our log instead of on stderr alone.
    EXPECT_TRUE(log.contains("pdf: ")) << "no poppler line was routed";
}

}  // namespace
}  // namespace kampus::pdf
