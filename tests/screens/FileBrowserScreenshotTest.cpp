// The in-window file browser in a real window: drawn whole inside the window, every control
// pressable where it is drawn, and driven by the mouse and keys as SDL delivers them; the same for
// saving. With KAMPUS_SCREENSHOT_DIR set, the pictures are written there as file-browser.png and
// save-dialog.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/media/FileBrowserPanel.h"
#include "platform/media/FileDialog.h"
#include "platform/render/PixelImage.h"
#include "platform/render/UiDrawer.h"
#include "tests/render/WindowFixture.h"

namespace kampus {
namespace {
namespace fs = std::filesystem;

// A folder tree over a world screen, with the window's file dialog to open on it.
class FileBrowserInAWindowBase : public render::test::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) return;
        for (const char* folder : {"Materi Semester 1", "Tugas", "arsip"}) fs::create_directories(root / folder);
        for (const char* file :
             {"Pertemuan 01 - Pengantar.pdf", "Pertemuan 02.PDF", "catatan.txt", "Materi Semester 1/bab1.pdf"})
            std::ofstream(root / file) << "%PDF-1.4\n";
        auto& world = canvas("World");
        widget<ui::Panel>(world, "Backdrop", {0, 0, 0, 0, ui::Anchor::Stretch}).color = ui::Color::rgb(0x3a6b4a);
        dialog.setKind(FileDialogKind::InWindow);
        dialog.onComplete.Subscribe([this](const FileDialogResult& r) { results.push_back(r); });
    }
    const render::ScreenBox* boxOf(const Component& widget) const {
        for (const auto& d : window->ui().drawn())
            if (d.widget == &widget) return &d.box;
        return nullptr;
    }
    void clickOn(const Component& widget) {
        const render::ScreenBox* box = boxOf(widget);
        ASSERT_NE(box, nullptr) << widget.gameObject().name << " is not drawn";
        click(int(box->x + box->w / 2), int(box->y + box->h / 2));
    }

    fs::path root = dir / "Dokumen";
    FileDialog& dialog = engine.service<FileDialog>();
    FileBrowserPanel* panel = nullptr;
    std::vector<FileDialogResult> results;
};

class FileBrowserInAWindow : public FileBrowserInAWindowBase {
protected:
    void SetUp() override {
        FileBrowserInAWindowBase::SetUp();
        if (IsSkipped()) return;
        dialog.OpenFilePanel({"Select Class Material", root.string(), "", {"pdf"}});
        panel = engine.FindObjectOfType<FileBrowserPanel>();
        openWindow();
        frames(3);
    }
};

TEST_F(FileBrowserInAWindow, DrawsWhollyInsideWithEveryControlWhereItIsDrawn) {
    const float w = float(window->width()), h = float(window->height());
    int buttons = 0;
    for (const auto& d : window->ui().drawn()) {
        const auto& b = d.box;
        EXPECT_TRUE(b.x >= -0.5f && b.y >= -0.5f && b.x + b.w <= w + 0.5f && b.y + b.h <= h + 0.5f)
            << d.widget->gameObject().name << " leaves the window";
        if (!dynamic_cast<const ui::Button*>(d.widget) && !dynamic_cast<const ui::InputField*>(d.widget)) continue;
        ++buttons;
        EXPECT_EQ(window->ui().widgetAt(b.x + b.w / 2, b.y + b.h / 2), d.widget)
            << d.widget->gameObject().name << " cannot be pressed where it is drawn";
    }
    // .., Home, Batal, Pilih, the path field and the five rows.
    EXPECT_EQ(buttons, 10);
    const render::PixelImage shot = window->captureFrame();
    std::set<std::uint32_t> colours;
    for (int y = 0; y < shot.height; y += 4)
        for (int x = 0; x < shot.width; x += 4) {
            const auto p = shot.at(x, y);
            colours.insert(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
        }
    EXPECT_GT(colours.size(), 20u) << "the browser draws next to nothing";
    // The world's screen is hidden behind the modal browser, not showing through it.
    const auto corner = shot.at(4, 4);
    EXPECT_LT(corner.g, 0x6b) << "the screen behind shows at full strength";
    if (const char* shots = std::getenv("KAMPUS_SCREENSHOT_DIR")) {
        EXPECT_TRUE(render::writePng(std::string(shots) + "/file-browser.png", shot));
    }
}

TEST_F(FileBrowserInAWindow, TheMouseEntersAFolderAndADoubleClickChooses) {
    clickOn(panel->entryButton(1));  // "Materi Semester 1/", after "arsip/"
    EXPECT_EQ(panel->listing().folder, (root / "Materi Semester 1").string());
    frames(40);  // longer than a double click: the next click is a click of its own
    clickOn(panel->entryButton(0));
    clickOn(panel->entryButton(0));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].paths, std::vector<std::string>{(root / "Materi Semester 1/bab1.pdf").string()});
    frames(2);
    EXPECT_EQ(engine.FindObjectOfType<FileBrowserPanel>(), nullptr);
}

TEST_F(FileBrowserInAWindow, KeysBrowseAndChoose) {
    for (int i = 0; i < 4; ++i) key(SDLK_DOWN, SDL_SCANCODE_DOWN);
    EXPECT_EQ(panel->highlighted(), 3);  // the first file after the three folders
    key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    frames(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].paths, std::vector<std::string>{(root / "Pertemuan 01 - Pengantar.pdf").string()});
}

TEST_F(FileBrowserInAWindow, TheHighlightedRowOfALongListStaysInView) {
    for (int i = 0; i < 40; ++i) std::ofstream(root / "Tugas" / ("tugas-" + std::to_string(100 + i) + ".pdf"));
    clickOn(panel->entryButton(2));  // "Tugas/"
    ASSERT_EQ(panel->listing().entries.size(), 40u);
    for (int i = 0; i < 30; ++i) key(SDLK_DOWN, SDL_SCANCODE_DOWN);
    frames(2);
    ASSERT_EQ(panel->highlighted(), 29);
    const render::ScreenBox* list = boxOf(*panel->gameObject().FindDescendant("List")->GetComponent<ui::Panel>());
    const render::ScreenBox* row = boxOf(panel->entryButton(29));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(row, nullptr) << "the highlighted row is scrolled out of sight";
    EXPECT_GE(row->y, list->y - 0.5f);
    EXPECT_LE(row->y + row->h, list->y + list->h + 0.5f);
    if (const char* shots = std::getenv("KAMPUS_SCREENSHOT_DIR")) {
        EXPECT_TRUE(render::writePng(std::string(shots) + "/file-browser-long.png", window->captureFrame()));
    }
}

TEST_F(FileBrowserInAWindow, ATypedPathAndEnterOpenIt) {
    clickOn(panel->pathField());
    ASSERT_TRUE(panel->pathField().focused);
    panel->pathField().text = "";
    frames(1);
    // A text event carries at most 31 bytes.
    const std::string typed = (root / "Tugas").string();
    for (std::size_t at = 0; at < typed.size(); at += 24) type(typed.substr(at, 24));
    key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(panel->listing().folder, (root / "Tugas").string())
        << panel->pathField().text << " / " << panel->message();
    EXPECT_TRUE(results.empty());
    key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    frames(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].selected());
}

// The window's save dialog: the proposed name in its own field, typed over with SDL's text events,
// Enter saving it with the filter's extension, and an existing file asked about first. With
// KAMPUS_SCREENSHOT_DIR set, the picture is written there as save-dialog.png.
class SaveDialogInAWindow : public FileBrowserInAWindowBase {
protected:
    void SetUp() override {
        FileBrowserInAWindowBase::SetUp();
        if (IsSkipped()) return;
        std::ofstream(root / "soal-kuis.json") << "[]";
        dialog.SaveFilePanel({"Simpan Soal Kuis", root.string(), "soal-kuis.json", {"json"}});
        panel = engine.FindObjectOfType<FileBrowserPanel>();
        openWindow();
        frames(3);
    }
};

TEST_F(SaveDialogInAWindow, DrawsTheNameFieldAndSavesATypedNameWithItsExtension) {
    ASSERT_NE(panel->nameField(), nullptr);
    const render::ScreenBox* nameBox = boxOf(*panel->nameField());
    ASSERT_NE(nameBox, nullptr) << "the name field is not drawn";
    EXPECT_EQ(window->ui().widgetAt(nameBox->x + nameBox->w / 2, nameBox->y + nameBox->h / 2), panel->nameField());
    const render::ScreenBox* save = boxOf(panel->chooseButton());
    ASSERT_NE(save, nullptr);
    EXPECT_GE(save->y, nameBox->y + nameBox->h) << "the buttons sit below the name";
    if (const char* shots = std::getenv("KAMPUS_SCREENSHOT_DIR")) {
        EXPECT_TRUE(render::writePng(std::string(shots) + "/save-dialog.png", window->captureFrame()));
    }
    clickOn(*panel->nameField());
    ASSERT_TRUE(panel->nameField()->focused);
    panel->nameField()->text = "";
    frames(1);
    type("soal-minggu-3");
    key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    frames(1);
    ASSERT_EQ(results.size(), 1u) << panel->nameField()->text;
    EXPECT_EQ(results[0].paths, std::vector<std::string>{(root / "soal-minggu-3.json").string()});
}

TEST_F(SaveDialogInAWindow, TheMouseAnswersTheReplaceQuestion) {
    clickOn(panel->chooseButton());
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(panel->chooseButton().label, "Ganti");
    frames(40);  // apart from the first press
    clickOn(panel->chooseButton());
    frames(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].paths, std::vector<std::string>{(root / "soal-kuis.json").string()});
}

}  // namespace
}  // namespace kampus
