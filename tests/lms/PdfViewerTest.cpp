// The PDF viewer: download with its progress, first page at its own size, page turns within 1920 x 1080,
// a missing or broken file, a second download, and the attempt recorded once per opening.
#include <gtest/gtest.h>

#include "api/documents/PdfWriter.h"
#include "lms/CardIDHelper.h"
#include "lms/PDFMateriDisplayer.h"
#include "platform/log/Log.h"
#include "platform/render/TextureCache.h"
#include "tests/lms/KelasClient.h"
#include "tests/support/FakeHttpServer.h"

namespace kampus::test {
namespace {

// A landscape page in PDF points. The tests also derive the expected size of a turned page from
// these two numbers.
constexpr double kWidth = 842, kHeight = 595;

// Builds the PDF in memory, with a different "Halaman n" text on each page. The bytes go into a
// std::string, NULs included, because the fake replies carry their body as a string.
std::string pdfOfPages(int pages) {
    api::documents::PdfWriter writer(kWidth, kHeight);
    for (int i = 0; i < pages; ++i) {
        writer.newPage();
        writer.text(421, 300, "Halaman " + std::to_string(i + 1), 40, api::documents::Align::Centre, true);
    }
    const auto bytes = writer.finish();
    return {bytes.begin(), bytes.end()};
}

// Members are built from top to bottom and destroyed in reverse. The server exists before the
// client asks for its root, and the client is gone before the server and the PDF strings that the
// handlers reach through this.
class PdfViewer : public ::testing::Test {
protected:
    const std::string threePages = pdfOfPages(3), twoPages = pdfOfPages(2);
    // Handlers are keyed by file name. A name without an entry, such as hilang.pdf, plays the
    // missing file.
    FakeHttpServer server{{
        {"tiga.pdf", [this](const FakeForm&) { return FakeReply{200, threePages}; }},
        {"dua.pdf", [this](const FakeForm&) { return FakeReply{200, twoPages}; }},
        {"rusak.pdf", [](const FakeForm&) { return FakeReply{200, "bukan sebuah PDF"}; }},
        {"attemptmateripdf.php", [](const FakeForm&) { return FakeReply{200, R"({"result":"success"})"}; }},
    }};
    KelasClient client{server.root()};
    PDFMateriDisplayer& pdf = *client.screen.pdf;
    render::TextureCache& textures = client.engine.service<render::TextureCache>();

    void SetUp() override {
        // The tests reach the viewer without first choosing a subject and module on the class
        // screen, so both last ids are set by hand.
        client.signIn("token-ani", "41", "Ani");
        client.kelas->Muridmaterikelas_idlast = "7";
        client.kelas->MuridModulIdlast = "31";
    }
    // A reference to the live texture name, which changes as pages arrive. Keep a copy to compare
    // against later.
    const std::string& shown() const { return pdf.materiPanel->texture; }
    // Runs the download to its answer, then the wait before the first display, until a page shows.
    bool load(const std::string& url) {
        pdf.LoadPDF(url);
        client.engine.Advance(0.5);
        if (!client.waitIdle()) return false;
        client.engine.Advance(1.0);
        // Any texture other than the downloading picture ends the wait; which page it shows is not
        // checked here.
        return pumpUntil(client.engine, [&] { return shown() != pdf.downloadingTexture; });
    }
    // op is Next or Prev. A turn counts as done when the texture name changes, so this relies on
    // each render getting a new name, even when the same page is rendered again.
    bool turn(void (PDFMateriDisplayer::*op)()) {
        // Must be a copy: a reference would follow the change and the wait below would never see a
        // difference.
        const std::string before = shown();
        (pdf.*op)();
        client.engine.Advance(0.1);
        return pumpUntil(client.engine, [&] { return shown() != before; });
    }
    // A texture the cache does not hold gives 0 x 0, so the size check fails with readable numbers
    // instead of following a null pointer.
    std::pair<int, int> shownSize() {
        const render::PixelImage* image = textures.find(shown());
        return image ? std::pair{image->width, image->height} : std::pair{0, 0};
    }
};

TEST_F(PdfViewer, TheFirstPageShowsAtItsOwnSizeAndTurnsStopAtTheEnds) {
    std::vector<float> bar;
    // The handler writes into a local vector, so it must be subscribed before LoadPDF or early
    // progress values would be missed.
    pdf.downloadBar->onValueChanged.Subscribe([&](float v) { bar.push_back(v); });
    pdf.LoadPDF("materi/tiga.pdf");
    EXPECT_EQ(shown(), pdf.downloadingTexture);
    EXPECT_TRUE(client.loading());
    EXPECT_TRUE(pdf.downloadProgress->activeSelf()) << "the download shows how far it got";
    client.engine.Advance(0.5);
    ASSERT_TRUE(client.waitIdle());
    EXPECT_FALSE(client.loading());
    EXPECT_FALSE(pdf.downloadProgress->activeSelf());
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.back(), 100.f) << "the bar reached the whole file";
    EXPECT_EQ(pdf.tdownloadProgress->text, "Mengunduh materi 100 %");
    EXPECT_EQ(pdf.MaxPage, 3);
    EXPECT_EQ(shown(), pdf.downloadingTexture) << "the page waits a second";

    client.engine.Advance(1.0);
    ASSERT_TRUE(pumpUntil(client.engine, [&] { return shown() != pdf.downloadingTexture; }));
    EXPECT_EQ(shownSize(), (std::pair{int(kWidth), int(kHeight)})) << "at the page's size in points";
    EXPECT_EQ(pdf.tex, shown());
    const render::TextureSampling sampling = textures.sampling(shown());
    EXPECT_EQ(sampling.wrap, render::TextureSampling::Wrap::Clamp);
    EXPECT_EQ(sampling.filter, render::TextureSampling::Filter::Bilinear);
    EXPECT_EQ(sampling.anisotropicLevel, 0);

    // Capturing starts after the first page is up, so the log holds messages from the turns alone.
    Log::Capture log;
    std::vector<int> pages;
    // CurentPage counts from 0, so three turns on three pages go 0 to 1, 1 to 2, then 2 again.
    // Height limits the size: 1080 / 595 is about 1.82 and 1920 / 842 about 2.28, and the smaller
    // scale wins. The width of 1528.3 is cut to 1528.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(turn(&PDFMateriDisplayer::Next));
        pages.push_back(pdf.CurentPage);
        // As large as fits in 1920 x 1080, in the page's proportions: 842 x 595 points is 1528 x 1080.
        EXPECT_EQ(shownSize(), (std::pair{int(kWidth * 1080 / kHeight), 1080}));
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 2})) << "the last page renders again";
    EXPECT_TRUE(log.contains("Update PDF Page:2"));
    // Back from 2 to 1, to 0, and 0 once more. The third turn must still render, or turn() would
    // return false.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(turn(&PDFMateriDisplayer::Prev));
    EXPECT_EQ(pdf.CurentPage, 0) << "the first page stays the first";
    // Six turns have passed since the opening and none of them added an attempt.
    EXPECT_EQ(server.requests("attemptmateripdf.php"), 1);
}

TEST_F(PdfViewer, AMissingFileShowsTheNoMaterialPictureAndStillRecordsTheAttempt) {
    pdf.LoadPDF("materi/hilang.pdf");
    client.engine.Advance(0.5);
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(shown(), pdf.nomateritexture);
    EXPECT_FALSE(client.loading());
    EXPECT_FALSE(pdf.downloadProgress->activeSelf());
    EXPECT_EQ(server.requests("attemptmateripdf.php"), 1) << "once per opening, whatever the download did";
    EXPECT_EQ(pdf.pdfDocument, nullptr);
}

// The server answers 200 here, so the download itself succeeds and the bytes are only found wrong
// when they are opened as a document.
TEST_F(PdfViewer, BytesThatAreNoPdfKeepTheDownloadingPicture) {
    Log::Capture log;
    pdf.LoadPDF("materi/rusak.pdf");
    client.engine.Advance(0.5);
    ASSERT_TRUE(client.waitIdle());
    client.engine.Advance(1.0);
    EXPECT_TRUE(log.contains("Pdf document Not Valid"));
    EXPECT_EQ(shown(), pdf.downloadingTexture);
    EXPECT_EQ(pdf.MaxPage, 0);
    pdf.Next();
    client.engine.Advance(0.1);
    // One message from the load and one from Next, which also leaves the page index alone.
    EXPECT_EQ(log.count("Pdf document Not Valid"), 2);
    EXPECT_EQ(pdf.CurentPage, 0);
}

TEST_F(PdfViewer, ASecondDocumentStartsAtItsFirstPage) {
    ASSERT_TRUE(load("materi/tiga.pdf"));
    ASSERT_TRUE(turn(&PDFMateriDisplayer::Next));
    // Index 2 does not exist in the two-page file that follows, whose last index is 1, so a page
    // index left over from this document would show.
    ASSERT_TRUE(turn(&PDFMateriDisplayer::Next));
    EXPECT_EQ(pdf.CurentPage, 2);
    pdf.LoadPDF("materi/dua.pdf");
    EXPECT_EQ(pdf.CurentPage, 0) << "back to the first page before the new file arrives";
    client.engine.Advance(0.5);
    ASSERT_TRUE(client.waitIdle());
    client.engine.Advance(1.0);
    ASSERT_TRUE(pumpUntil(client.engine, [&] { return shown() != pdf.downloadingTexture; }));
    EXPECT_EQ(pdf.MaxPage, 2);
    EXPECT_EQ(pdf.CurentPage, 0);
    // One attempt for each LoadPDF; the two turns between them add none.
    EXPECT_EQ(server.requests("attemptmateripdf.php"), 2);
}

TEST_F(PdfViewer, TurnsBeforeAnyDocumentRenderNothing) {
    Log::Capture log;
    pdf.Next();
    pdf.Prev();
    client.engine.Advance(0.2);
    EXPECT_EQ(pdf.CurentPage, 0);
    // Next and Prev log once each.
    EXPECT_EQ(log.count("Pdf document Not Valid"), 2);
}

TEST_F(PdfViewer, ThePdfButtonOfAModuleOpensTheViewerOnItsFile) {
    // The button takes its file from data1 of its CardIDHelper. It and the detail panel are
    // switched on by hand because no module was opened first.
    GameObject& button = client.kelas->buttonpanelmodul->child(1);
    button.GetComponent<CardIDHelper>()->data1 = "materi/tiga.pdf";
    button.SetActive(true);
    client.kelas->detailmodulpanel->SetActive(true);
    button.GetComponent<ui::Button>()->Click();
    EXPECT_TRUE(client.screen.pdfPanel->activeSelf());
    client.engine.Advance(0.5);
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(pdf.MaxPage, 3);
    EXPECT_EQ(server.requests("tiga.pdf"), 1);
}

}  // namespace
}  // namespace kampus::test
