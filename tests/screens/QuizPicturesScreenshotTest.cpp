// The quiz picture views in a real window, with pictures from a fake bucket: a question card whose
// 1200-pixel picture is drawn 700 wide above its options, option pictures beside their letters with
// the error picture for one that is missing, and the full-size viewer drawn whole with its buttons
// where they are drawn. With KAMPUS_SCREENSHOT_DIR set, the pictures are written there as
// quiz-pictures.png and picture-viewer.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/AuthManager.h"
#include "core/GameManager.h"
#include "platform/render/PixelImage.h"
#include "platform/render/UiDrawer.h"
#include "platform/ui/VerticalLayout.h"
#include "quiz/PlaceholderPictures.h"
#include "quiz/QuisManager.h"
#include "quiz/SoalOptionHelper.h"
#include "scenes/prefabs/FeedbackPrefabs.h"
#include "scenes/prefabs/ImageDisplayerPrefab.h"
#include "scenes/prefabs/KelasScreenPrefab.h"
#include "tests/render/WindowFixture.h"
#include "tests/support/FakeHttpServer.h"

namespace kampus {
namespace {

// A picture of bands in one colour family, so that it reads as a picture and its colour can be found.
std::string bandedPng(const kampus::test::TempDir& dir, const std::string& name, int w, int h, std::uint32_t rgb) {
    // The buffer holds four bytes a pixel, row after row, so 1200 x 260 takes 1,248,000 bytes.
    render::PixelImage p;
    p.width = w;
    p.height = h;
    p.rgba.resize(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Cells of 40 x 40 pixels alternate between the full colour and 0.8 of it. The cell at
            // (0, 0) sums to 0 and is dimmed, the one at (40, 0) sums to 1 and keeps the exact
            // colour, which is what showsColour later looks for.
            const float shade = ((x / 40 + y / 40) % 2) ? 1.f : 0.8f;
            std::uint8_t* px = &p.rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            px[0] = std::uint8_t(float((rgb >> 16) & 0xff) * shade);
            px[1] = std::uint8_t(float((rgb >> 8) & 0xff) * shade);
            px[2] = std::uint8_t(float(rgb & 0xff) * shade);
            px[3] = 255;
        }
    const std::string file = (dir.path() / name).string();
    // A failed write gives an empty string, which would then be served as the picture's bytes.
    if (!render::writePng(file, p)) return {};
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Serves generated pictures from a fake HTTP server to the quiz card and the picture viewer, then
// checks what the window drew. SetUp builds the scene without a window; each test opens one,
// starts its view, runs frames until the textures have arrived, and only then measures boxes and
// captured pixels.
class QuizPicturesInAWindow : public render::test::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // scene would still be built on a fixture that was not set up.
        if (IsSkipped()) return;
        // The three colours are far apart, so a match in a captured frame tells which picture was
        // drawn.
        map = bandedPng(dir, "peta.png", 1200, 260, 0x3f8fd0);
        optionA = bandedPng(dir, "a.png", 240, 80, 0xe0a030);
        optionB = bandedPng(dir, "b.png", 240, 80, 0x50c070);
        engine.MakeCurrent();
        auto* auth = &engine.CreateObject("AuthManager").AddComponent<AuthManager>();
        // All three roots lead to the fake server, so picture addresses built from them stay on
        // loopback.
        auth->domainSetting = DomainSetting::forRoots({server.root(), server.root(), server.root()});
        engine.CreateObject("GameManager").AddComponent<GameManager>();
        scenes::FeedbackPrefabs(engine);
        kelas = scenes::KelasScreenPrefab(engine).kelas;
        quis = kelas->gameObject().GetComponent<QuisManager>();
        auto& viewerCanvas = canvas("Viewer");
        viewerCanvas.GetComponent<ui::Canvas>()->sortOrder = 60;
        viewer = scenes::ImageDisplayerPrefab(viewerCanvas);
        engine.Frame(0);
    }
    // Frames until `done`, as many as a slow software renderer needs for a loopback answer.
    bool framesUntil(const std::function<bool()>& done) {
        // The condition is tested before each frame, so nothing more is drawn once it holds. The
        // last check after the loop counts the result of the 900th frame.
        for (int i = 0; i < 900; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    // Finds the box by the widget's identity; null means that the widget was not drawn.
    const render::ScreenBox* boxOf(const Component& widget) const {
        for (const auto& d : window->ui().drawn())
            if (d.widget == &widget) return &d.box;
        return nullptr;
    }
    // Samples every third pixel, two pixels in from the edges, and one match is enough. Only the
    // undimmed cells can match: for 0x3f8fd0 the green byte is 143, so 140 to 146 passes, while a
    // dimmed cell has 114.
    bool showsColour(const render::PixelImage& shot, const render::ScreenBox& box, std::uint32_t rgb) const {
        for (int y = int(box.y) + 2; y < int(box.y + box.h) - 2; y += 3)
            for (int x = int(box.x) + 2; x < int(box.x + box.w) - 2; x += 3) {
                const auto p = shot.at(x, y);
                // The mask keeps the lowest byte, so callers shift the wanted channel down and
                // need not clear the ones above it.
                auto near = [](int a, std::uint32_t b) { return std::abs(a - int(b & 0xff)) <= 3; };
                if (near(p.r, rgb >> 16) && near(p.g, rgb >> 8) && near(p.b, rgb)) return true;
            }
        return false;
    }
    // The texture name a loaded picture is expected to have; the tests compare against it to tell
    // that the loaded picture has replaced whatever was shown before.
    std::string key(const std::string& path) const { return "quiz/" + server.root() + "merapin/" + path; }

    std::string map, optionA, optionB;
    // The replies read the strings when a request comes, because the server is built before SetUp
    // fills them. It is declared after them and so is destroyed first, while the strings its
    // routes use still exist.
    kampus::test::FakeHttpServer server{std::map<std::string, kampus::test::FakeRoute>{
        {"peta.png", [this](const kampus::test::FakeForm&) { return kampus::test::FakeReply{200, map}; }},
        {"a.png", [this](const kampus::test::FakeForm&) { return kampus::test::FakeReply{200, optionA}; }},
        {"b.png", [this](const kampus::test::FakeForm&) { return kampus::test::FakeReply{200, optionB}; }},
    }};
    KelasManager* kelas = nullptr;
    QuisManager* quis = nullptr;
    scenes::ImageDisplayerView viewer;
};

TEST_F(QuizPicturesInAWindow, TheQuestionPictureSitsAboveTheOptionsAtMostSevenHundredWide) {
    // Two options name pictures that have a route. The third, hilang.png, has none, so its load
    // fails and its error picture can be checked.
    const protocol::SoalJawabanQuis question{
        "21", "Pulau manakah yang ditandai pada peta?", "#gambar#opsi/a.png", "#gambar#opsi/b.png",
        "#gambar#opsi/hilang.png", "Sulawesi", "Papua", "", "soal/peta.png"};
    quis->StartAttempt({"success", "", "2026-12-24 08:00:00", "2026-12-24 08:04:57", 30, 1, "", {question}},
                       "Geografi Indonesia");
    openWindow();
    auto& card = *quis->tempcardsoald.at(0)->GetComponent<SoalOptionHelper>();
    // Waits for three separate results: the question's texture, the card's layout being enabled,
    // and the failed third option. Measuring earlier could catch the card before it has made room
    // for the picture.
    ASSERT_TRUE(framesUntil([&] {
        return card.soalPicture->image->texture == key("soal/peta.png") &&
               card.gameObject().GetComponent<ui::VerticalLayout>()->enabled() && card.optionPicture(2)->lastfail;
    })) << card.soalPicture->image->texture;
    // The wait stops as soon as the state is right, without drawing it; these frames bring the
    // drawn boxes up to date.
    frames(2);
    const render::ScreenBox* picture = boxOf(*card.soalPicture->image);
    const render::ScreenBox* optionRow = boxOf(*card.opsiGambarA);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(optionRow, nullptr);
    // Sizes are stated for a window 720 high and scaled to the real height.
    const float scale = float(window->height()) / 720.f;
    EXPECT_NEAR(picture->w, 700 * scale, 1.5f);
    // The 1200 x 260 picture narrowed to 700 keeps its proportions: 260 * 700 / 1200 is about
    // 151.7 high at scale 1.
    EXPECT_NEAR(picture->h, 260 * 700 / 1200.f * scale, 1.5f) << "narrowed in its own shape";
    // Screen y grows downwards, so the option must start at or below the picture's bottom edge.
    EXPECT_GE(optionRow->y, picture->y + picture->h) << "the options make room for the picture";
    const render::PixelImage shot = window->captureFrame();
    EXPECT_TRUE(showsColour(shot, *picture, 0x3f8fd0)) << "the question's picture is not drawn";
    EXPECT_TRUE(showsColour(shot, *boxOf(*card.optionPicture(0)->image), 0xe0a030));
    EXPECT_EQ(card.optionPicture(2)->image->texture, quiz::kErrorPicture);
    if (const char* shots = std::getenv("KAMPUS_SCREENSHOT_DIR")) {
        EXPECT_TRUE(render::writePng(std::string(shots) + "/quiz-pictures.png", shot));
    }
}

TEST_F(QuizPicturesInAWindow, TheViewerShowsThePictureWholeWithItsButtonsWhereTheyAreDrawn) {
    openWindow();
    viewer.displayer->ShowImage("opsi/b.png", "Gambar Pada Opsi b");
    ASSERT_TRUE(framesUntil([&] { return viewer.displayer->myimage->texture == key("opsi/b.png"); }));
    frames(2);
    const float w = float(window->width()), h = float(window->height());
    // Half a pixel of slack allows for rounding in the layout.
    for (const auto& d : window->ui().drawn()) {
        const auto& b = d.box;
        EXPECT_TRUE(b.x >= -0.5f && b.y >= -0.5f && b.x + b.w <= w + 0.5f && b.y + b.h <= h + 0.5f)
            << d.widget->gameObject().name << " leaves the window";
    }
    for (const ui::Button* button : {viewer.close, viewer.retry}) {
        const render::ScreenBox* b = boxOf(*button);
        ASSERT_NE(b, nullptr) << button->gameObject().name;
        // The topmost hit at the centre must be the button itself; another widget lying over it
        // would be returned instead.
        EXPECT_EQ(window->ui().widgetAt(b->x + b->w / 2, b->y + b->h / 2), button) << button->gameObject().name;
    }
    EXPECT_FALSE(viewer.retry->interactable) << "nothing to retry";
    const render::PixelImage shot = window->captureFrame();
    EXPECT_TRUE(showsColour(shot, *boxOf(*viewer.displayer->myimage), 0x50c070));
    if (const char* shots = std::getenv("KAMPUS_SCREENSHOT_DIR")) {
        EXPECT_TRUE(render::writePng(std::string(shots) + "/picture-viewer.png", shot));
    }
    // Clicks ten pixels in from the corner of the close button, through the window's input and not
    // by calling the handler, and expects the panel to be switched off.
    click(int(boxOf(*viewer.close)->x + 10), int(boxOf(*viewer.close)->y + 10));
    EXPECT_FALSE(viewer.displayer->myPanel->activeSelf());
}

}  // namespace
}  // namespace kampus
