#include "platform/pdf/PdfPageRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/pdf/PdfRenderQueue.h"
#include "platform/render/TextureCache.h"
#include "tests/pdf/PdfFixtures.h"
#include "tests/support/Pump.h"
#include "tests/support/TempDir.h"

namespace kampus::pdf {
namespace {

class PdfPageRendererTest : public ::testing::Test {
protected:
    kampus::test::TempDir dir;
    Engine engine{kampus::test::testConfig(dir)};
    render::TextureCache& cache = engine.service<render::TextureCache>();
    std::shared_ptr<const PdfDocument> document = PdfDocument::fromBytes(test::markedDocument(3));

    // Frames (and waits on the worker) until `keys` has `count` entries.
    bool deliveredCount(const std::vector<std::string>& keys, std::size_t count, int rounds = 20000) {
        return kampus::test::pumpUntil(engine, [&] { return keys.size() >= count; }, rounds);
    }
    // Whether the key names a registered picture (a missing key's log line is kept out of the way).
    bool registered(const std::string& key) {
        Log::setQuiet(true);
        const bool found = cache.find(key) != nullptr;
        Log::setQuiet(false);
        return found;
    }
};

// Where a point of the page (in points) lands in a picture of width x height pixels.
render::PixelImage::Pixel at(const render::PixelImage& picture, double xPoints, double yPoints) {
    return picture.at(int(xPoints * picture.width / test::kPageWidth),
                      int(yPoints * picture.height / test::kPageHeight));
}

TEST_F(PdfPageRendererTest, PageFillsTheAskedPictureWithItsColoursInPlace) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{1920, 1080}, Case{int(test::kPageWidth), int(test::kPageHeight)}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        PdfPageRenderer renderer(engine);
        std::vector<std::string> keys;
        renderer.render(document, 1, c.width, c.height, [&](const std::string& key) {
            // Registered before `done` runs.
            EXPECT_NE(cache.find(key), nullptr);
            keys.push_back(key);
        });
        EXPECT_TRUE(keys.empty());  // never delivered inside render()
        ASSERT_TRUE(deliveredCount(keys, 1));
        ASSERT_FALSE(keys[0].empty());
        const render::PixelImage* picture = cache.find(keys[0]);
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->width, c.width);
        ASSERT_EQ(picture->height, c.height);

        const auto red = at(*picture, 200, 175);
        EXPECT_GT(red.r, 230);
        EXPECT_LT(red.g, 30);
        EXPECT_LT(red.b, 30);  // poppler's B, G, R, A bytes turned into R, G, B, A
        EXPECT_EQ(red.a, 255);
        const auto bar = at(*picture, 625, 350);
        EXPECT_LT(int(bar.r) + bar.g + bar.b, 60);
        const auto paper = at(*picture, 50, 300);
        EXPECT_EQ(int(paper.r) + paper.g + paper.b, 3 * 255);
        EXPECT_EQ(paper.a, 255);
        // The page is stretched to the whole picture: its bottom-right corner box reaches the last pixel.
        const auto corner = picture->at(c.width - 1, c.height - 1);
        EXPECT_LT(corner.r, 30);
        EXPECT_GT(corner.g, 230);
        EXPECT_LT(corner.b, 30);
        const auto topLeft = picture->at(0, 0);
        EXPECT_EQ(int(topLeft.r) + topLeft.g + topLeft.b, 3 * 255);
        // The title is drawn: dark pixels in the band above the boxes.
        int dark = 0;
        for (int x = 0; x < c.width; ++x)
            for (int y = int(35.0 * c.height / test::kPageHeight); y < int(65.0 * c.height / test::kPageHeight); ++y)
                if (picture->at(x, y).r < 100) ++dark;
        EXPECT_GT(dark, c.width / 10);
    }
}

TEST_F(PdfPageRendererTest, WhatCannotBeRenderedGivesAnEmptyKey) {
    struct Case {
        const char* name;
        std::shared_ptr<const PdfDocument> document;
        int index, width, height;
    };
    const Case cases[] = {
        {"invalid document", PdfDocument::fromBytes({'<', 'h', 't', 'm', 'l', '>'}), 0, 100, 100},
        {"no document", nullptr, 0, 100, 100},
        {"index below the pages", document, -1, 100, 100},
        {"index past the pages", document, 3, 100, 100},
        {"zero width", document, 0, 0, 100},
        {"zero height", document, 0, 100, 0},
        {"negative size", document, 0, -5, -5},
        {"side above the limit", document, 0, 100000, 100},
    };
    PdfPageRenderer renderer(engine);
    std::vector<std::string> keys;
    for (const Case& c : cases) {
        renderer.render(c.document, c.index, c.width, c.height, [&](const std::string& key) { keys.push_back(key); });
    }
    ASSERT_TRUE(deliveredCount(keys, std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(keys[i], "") << cases[i].name;
    }
}

TEST_F(PdfPageRendererTest, RendersDeliverInOrderAndOnlyTheLastPictureStaysRegistered) {
    PdfPageRenderer renderer(engine);
    std::vector<std::string> keys;
    std::vector<int> pages;
    for (int page : {0, 1, 2}) {
        renderer.render(document, page, 192, 108, [&, page](const std::string& key) {
            ASSERT_FALSE(key.empty());
            // The page before is still there while its successor's `done` runs.
            if (!keys.empty()) {
                EXPECT_TRUE(registered(keys.back()));
            }
            keys.push_back(key);
            pages.push_back(page);
        });
    }
    ASSERT_TRUE(deliveredCount(keys, 3));
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2}));
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_NE(keys[1], keys[2]);
    EXPECT_FALSE(registered(keys[0]));
    EXPECT_FALSE(registered(keys[1]));
    EXPECT_TRUE(registered(keys[2]));

    // Hundreds of page turns keep one picture, not hundreds.
    for (int turn = 0; turn < 300; ++turn) {
        renderer.render(document, turn % 3, 32, 18, [&](const std::string& key) { keys.push_back(key); });
    }
    ASSERT_TRUE(deliveredCount(keys, 303));
    int stillRegistered = 0;
    for (const std::string& key : keys) stillRegistered += registered(key) ? 1 : 0;
    EXPECT_EQ(stillRegistered, 1);
    EXPECT_TRUE(registered(keys.back()));
}

TEST_F(PdfPageRendererTest, DisposedAndDestroyedRenderersNeverCallDone) {
    bool disposedDone = false, destroyedDone = false;
    PdfPageRenderer renderer(engine);
    renderer.render(document, 0, 640, 360, [&](const std::string&) { disposedDone = true; });
    renderer.dispose();
    {
        PdfPageRenderer gone(engine);
        gone.render(document, 1, 640, 360, [&](const std::string&) { destroyedDone = true; });
    }
    // A disposed renderer still renders what is asked afterwards; the worker keeps order, so once
    // this one arrives the dropped ones have been drawn and thrown away.
    std::vector<std::string> keys;
    renderer.render(document, 2, 64, 36, [&](const std::string& key) { keys.push_back(key); });
    ASSERT_TRUE(deliveredCount(keys, 1));
    engine.Frame(0);
    EXPECT_FALSE(disposedDone);
    EXPECT_FALSE(destroyedDone);
    EXPECT_FALSE(keys[0].empty());
}

TEST_F(PdfPageRendererTest, DestroyingTheRendererReleasesItsPictureAlsoFromInsideDone) {
    std::string kept;
    {
        PdfPageRenderer renderer(engine);
        std::vector<std::string> keys;
        renderer.render(document, 0, 64, 36, [&](const std::string& key) { keys.push_back(key); });
        ASSERT_TRUE(deliveredCount(keys, 1));
        kept = keys[0];
        EXPECT_TRUE(registered(kept));
    }
    EXPECT_FALSE(registered(kept));

    auto renderer = std::make_unique<PdfPageRenderer>(engine);
    std::vector<std::string> keys;
    renderer->render(document, 1, 64, 36, [&](const std::string& key) {
        keys.push_back(key);
        renderer.reset();  // the viewer closes on its own page
    });
    ASSERT_TRUE(deliveredCount(keys, 1));
    EXPECT_FALSE(renderer);
    EXPECT_FALSE(registered(keys[0]));
}

// Waits, without running frames (so nothing is delivered), until the worker has taken up every job:
// the first of them is then being drawn.
void untilTheWorkerIsBusy(Engine& engine) {
    auto& queue = engine.service<PdfRenderQueue>();
    for (int i = 0; i < 5000 && queue.queuedJobs() > 0; ++i) queue.waitIo(1);
}

TEST(PdfPageRendererLifetime, EngineOrRendererEndingWhileAPageIsDrawnIsSafe) {
    auto document = PdfDocument::fromBytes(test::markedDocument(1));
    kampus::test::TempDir dir;
    bool called = false;
    {
        // The renderer outlives its engine; the engine ends with one page being drawn and one queued.
        std::unique_ptr<PdfPageRenderer> renderer;
        {
            Engine engine(kampus::test::testConfig(dir));
            renderer = std::make_unique<PdfPageRenderer>(engine);
            renderer->render(document, 0, 1920, 1080, [&](const std::string&) { called = true; });
            untilTheWorkerIsBusy(engine);
            renderer->render(document, 0, 1920, 1080, [&](const std::string&) { called = true; });
        }
        renderer->render(document, 0, 10, 10, [&](const std::string&) { called = true; });
        renderer->dispose();
    }
    {
        // The engine outlives the renderer, which goes while its page is drawn.
        Engine engine(kampus::test::testConfig(dir));
        {
            PdfPageRenderer renderer(engine);
            renderer.render(document, 0, 1920, 1080, [&](const std::string&) { called = true; });
            untilTheWorkerIsBusy(engine);
        }
        std::vector<std::string> keys;
        PdfPageRenderer next(engine);
        next.render(document, 0, 16, 9, [&](const std::string& key) { keys.push_back(key); });
        ASSERT_TRUE(kampus::test::pumpUntil(engine, [&] { return !keys.empty(); }));
    }
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace kampus::pdf
