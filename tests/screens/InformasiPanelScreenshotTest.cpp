// The announcement window in a real window at 1280 x 720: everything inside the window and the
// screen, the entries one below the other without overlapping (a long text wraps into its own
// height), each picture drawn where its entry is, and "Tutup" taking the press where it is drawn.
// With KAMPUS_SCREENSHOT_DIR set, the picture is written there as informasi.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "lms/InformasiManager.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiDrawer.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "scenes/prefabs/InformasiPanelPrefab.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

using render::ScreenBox;

// A flat picture of one colour, so that the frame shows whether it was drawn.
std::string registerPicture(Engine& engine, const std::string& key, int w, int h, std::uint8_t r, std::uint8_t g,
                            std::uint8_t b) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(std::size_t(w * h * 4));
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
    engine.service<render::TextureCache>().registerImage(key, std::move(rgba), w, h);
    return key;
}

bool inside(const ScreenBox& inner, const ScreenBox& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.w <= outer.x + outer.w + 0.5f &&
           inner.y + inner.h <= outer.y + outer.h + 0.5f;
}

class InformasiWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the screenshot tests run under xvfb-run";
        engine = std::make_unique<Engine>(test::testConfig(dir));
        engine->MakeCurrent();
        auto& game = engine->CreateObject("GameManager").AddComponent<GameManager>();
        game._currentPlayer = &engine->CreateObject("Player");
        hud = &engine->CreateObject("GameUI");
        informasi = &scenes::InformasiPanelPrefab(*engine, *hud);
        engine->Frame(0);
    }
    void TearDown() override { window.reset(); }

    // What the list shows: as the first answer left it, with the pictures already downloaded.
    void showAnnouncements() {
        informasi->informasiList = protocol::InformasiListResponse{
            "success",
            {{"3",
              "<b>Ujian akhir semester</b> dimulai Senin, 5 Januari. Bawa kartu mahasiswa dan datang lima belas "
              "menit sebelum ujian dimulai; ruang ujian diumumkan di papan <color=yellow>Gedung Rektorat</color>.",
              "informasi/ujian.png", "2026-12-20 08:00:00"},
             {"2", "Perpustakaan buka sampai pukul 21.00 selama minggu ujian.", "informasi/perpus.png",
              "2026-12-18 10:15:00"},
             {"1", "Selamat datang di kampus!", "", "2026-12-01 09:30:00"}}};
        informasi->textures = {registerPicture(*engine, "test/orange", 480, 120, 240, 140, 20),
                               registerPicture(*engine, "test/teal", 1200, 300, 20, 150, 140), ""};
        informasi->OpenPanel();
        ASSERT_TRUE(informasi->panel->activeSelf());
    }
    void open(int w, int h) {
        WindowOptions options;
        options.width = w;
        options.height = h;
        window = render::Window::open(*engine, options);
        ASSERT_TRUE(window);
        for (int i = 0; i < 300 && (window->width() != w || window->height() != h); ++i) window->frame(1.0 / 60);
        for (int i = 0; i < 3; ++i) window->frame(1.0 / 60);
    }
    const ScreenBox* boxOf(const GameObject& object) const {
        for (const auto& d : window->ui().drawn())
            if (&d.widget->gameObject() == &object) return &d.box;
        return nullptr;
    }

    test::TempDir dir;
    std::unique_ptr<Engine> engine;
    GameObject* hud = nullptr;
    InformasiManager* informasi = nullptr;
    std::unique_ptr<render::Window> window;  // goes before the engine it draws
};

TEST_F(InformasiWindow, TheOpenPanelIsReadableAt1280x720) {
    showAnnouncements();
    open(1280, 720);
    const render::PixelImage frame = window->captureFrame();
    ASSERT_EQ(frame.width, 1280);
    if (const char* shots = std::getenv("KAMPUS_SCREENSHOT_DIR")) {
        EXPECT_TRUE(render::writePng(std::string(shots) + "/informasi.png", frame));
    }

    const ScreenBox* panel = boxOf(*informasi->panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(inside(*panel, {0, 0, 1280, 720}));
    for (const auto& d : window->ui().drawn())
        EXPECT_TRUE(inside(d.box, *panel)) << d.widget->gameObject().name << " sticks out of the panel";

    // The entries follow each other down the list without overlapping.
    float bottom = 0;
    int rows = 0;
    for (std::size_t i = 0; i < informasi->root->childCount(); ++i) {
        const GameObject& row = informasi->root->child(i);
        const ScreenBox* box = boxOf(row);
        if (!box || box->h <= 0) continue;
        EXPECT_GE(box->y, bottom - 0.5f) << row.name << " " << i << " overlaps the entry above";
        bottom = box->y + box->h;
        ++rows;
    }
    EXPECT_GE(rows, 5) << "the first announcements show without scrolling";
    const ScreenBox* longText = boxOf(*informasi->textemp[0]);
    ASSERT_NE(longText, nullptr);
    EXPECT_GT(longText->h, 60) << "the long text has room for its wrapped lines";

    // Each picture shows in its entry: the middle of the entry has the picture's colour.
    const ScreenBox* first = boxOf(*informasi->imagetemp[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->w, 480);
    const auto orange = frame.at(int(first->x + first->w / 2), int(first->y + first->h / 2));
    EXPECT_GT(orange.r, 200);
    EXPECT_LT(orange.b, 60);

    const auto& close = *informasi->panel->FindChild("CloseButton")->GetComponent<ui::Button>();
    const ScreenBox* closeBox = boxOf(close.gameObject());
    ASSERT_NE(closeBox, nullptr);
    EXPECT_EQ(window->ui().widgetAt(closeBox->x + closeBox->w / 2, closeBox->y + closeBox->h / 2), &close);
}

}  // namespace
}  // namespace kampus
