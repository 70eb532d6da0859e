// The class-room window in a real window at the sizes people use, on each of its pages as a student
// or lecturer sees it: nothing else of the window's canvas shows, everything of it stays inside the
// screen and its card, and every shown button takes the press where it is drawn. With
// KAMPUS_SCREENSHOT_DIR set, each page at 1280x720 is written there as class-room-panel-STATE.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/render/PixelImage.h"
#include "platform/render/UiDrawer.h"
#include "platform/render/Window.h"
#include "scenes/prefabs/ClassRoomPanelPrefab.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

using render::ScreenBox;

// Puts the window into one state after another and checks what the drawer recorded for each. A
// page is a name, a function that brings a newly built window to that state, and the names that
// must then be drawn. For each page the test builds a new engine, applies the function once, and
// opens the window at each size over that same state. The check then walks the drawn widgets,
// comparing their boxes with the screen and the card and hit-testing the buttons.
struct RoomPage {
    const char* name;
    std::function<void(ClassRoomPanelManager&)> reach;
    std::set<std::string> drawn;  // texts and buttons that must be drawn (by object name)
};

// Opens the create page through its own tab, then sets by hand the panels, delete button and texts
// for having a room or not, so no real room is needed.
void createPage(ClassRoomPanelManager& r, bool room) {
    // Pressed first, so that whatever its handler does to the panels is overridden by the lines
    // after it.
    r.btnCreate->Click();
    r.panelcreatenoroom->SetActive(!room);
    r.panelcreateroomavailabe->SetActive(room);
    r.btnDeleteRoom->gameObject().SetActive(room);
    r.troomcode->text = "Room Meet Code:K7QX2M";
    r.troompw->text = "Room Meet Password:r9Tz4w";
}

const std::vector<RoomPage>& pages() {
    // Built once and shared. The functions capture nothing and get the manager as an argument, so
    // they work on the new window each page is given.
    static const std::vector<RoomPage> all = {
        {"join",
         [](ClassRoomPanelManager& r) { r.btnCreate->gameObject().SetActive(false); },
         {"TabJoin", "Code", "Password", "JoinRoom", "CloseButton"}},
        {"join-failed",
         [](ClassRoomPanelManager& r) {
             r.btnCreate->gameObject().SetActive(false);
             r.tinputCode->text = "K7QX2M";
             r.tinputPw->text = "salah";
             r.tjoinStatus->text = ClassRoomPanelManager::kJoinFailed;
             r.tjoinStatus->gameObject().SetActive(true);
         },
         {"JoinRoom", "JoinStatus"}},
        {"join-starting",
         [](ClassRoomPanelManager& r) {
             r.tinputCode->text = "K7QX2M";
             r.tinputPw->text = "r9Tz4w";
             r.tjoinStatus->text = ClassRoomPanelManager::kRoomStarting;
             r.tjoinStatus->gameObject().SetActive(true);
         },
         {"TabCreate", "TabJoin", "JoinRoom", "JoinStatus"}},
        {"no-room", [](ClassRoomPanelManager& r) { createPage(r, false); }, {"TabCreate", "CreateRoom", "Hint"}},
        {"launching",
         [](ClassRoomPanelManager& r) {
             createPage(r, true);
             r.troomstatus->text = ClassRoomPanelManager::kLaunchingStatus;
         },
         {"Status", "Code", "Password", "DeleteRoom"}},
        {"ready",
         [](ClassRoomPanelManager& r) {
             createPage(r, true);
             r.troomstatus->text = ClassRoomPanelManager::kReadyStatus;
         },
         {"Status", "Code", "Password", "DeleteRoom"}},
    };
    return all;
}

bool inside(const ScreenBox& inner, const ScreenBox& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.w <= outer.x + outer.w + 0.5f &&
           inner.y + inner.h <= outer.y + outer.h + 0.5f;
}

class ClassRoomWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the screenshot tests run under xvfb-run";
    }
    void TearDown() override { window.reset(); }
    void open(int w, int h) {
        // Closes the previous window before the next one opens, so that there is only one at a
        // time.
        window.reset();
        WindowOptions options;
        options.width = w;
        options.height = h;
        window = render::Window::open(*engine, options);
        ASSERT_TRUE(window);
        // The display may grant the size late, so up to 300 frames are run until it matches. If it
        // never does, the assertions below fail.
        for (int i = 0; i < 300 && (window->width() != w || window->height() != h); ++i) window->frame(1.0 / 60);
        for (int i = 0; i < 3; ++i) window->frame(1.0 / 60);
        ASSERT_EQ(window->width(), w);
        ASSERT_EQ(window->height(), h);
    }
    // Reads the boxes recorded by the last frame, so open() must have run for this page and size.
    void expectWholeAndPressable(const RoomPage& page) {
        const ScreenBox screen{0, 0, float(window->width()), float(window->height())};
        // Points into the drawer's own list, so no frame may run while it is in use.
        const ScreenBox* card = nullptr;
        std::set<std::string> seen;
        for (const auto& d : window->ui().drawn()) {
            const GameObject* o = &d.widget->gameObject();
            while (o && o != rooms->panelmain) o = o->parent();
            if (!o) continue;  // not of the class-room window
            const std::string& name = d.widget->gameObject().name;
            seen.insert(name);
            EXPECT_TRUE(inside(d.box, screen)) << page.name << ": " << name << " leaves the window";
            // The first drawn widget of the window is taken as the card and all later ones are
            // measured against it. The card therefore has to be drawn before its contents.
            if (!card) card = &d.box;
            else EXPECT_TRUE(inside(d.box, *card)) << page.name << ": " << name << " sticks out of the card";
            if (!dynamic_cast<const ui::Button*>(d.widget)) continue;
            // Hit-tests the centre of the drawn box: x 40 and width 100 give 90. A button covered
            // there by another widget yields that widget and fails.
            EXPECT_EQ(window->ui().widgetAt(d.box.x + d.box.w / 2, d.box.y + d.box.h / 2), d.widget)
                << page.name << ": " << name << " cannot be pressed where it is drawn";
        }
        ASSERT_NE(card, nullptr) << page.name << ": nothing of the window is drawn";
        // Matched by object name alone, so one drawn widget called "Code" satisfies the entry,
        // whichever panel it sits in.
        for (const std::string& name : page.drawn) EXPECT_TRUE(seen.count(name)) << page.name << ": " << name << " is not drawn";
    }

    test::TempDir dir;
    std::unique_ptr<Engine> engine;
    // Belongs to the current engine, so it has to be set again each time the engine is replaced.
    ClassRoomPanelManager* rooms = nullptr;
    std::unique_ptr<render::Window> window;  // goes before the engine it draws
};

TEST_F(ClassRoomWindow, EachPageWhollyInsideAndPressableAtEveryCommonSize) {
    const Resolution sizes[] = {{1280, 720}, {1920, 1080}};
    for (const RoomPage& page : pages()) {
        // The window of the previous page still draws the old engine, so it must go before the
        // next line destroys that engine.
        window.reset();
        engine = std::make_unique<Engine>(test::testConfig(dir));
        engine->MakeCurrent();
        engine->CreateObject("GameManager").AddComponent<GameManager>();
        rooms = &scenes::ClassRoomPanelPrefab(*engine);
        // Runs a frame of no elapsed time, so that start-up work of the new components comes
        // before the state set below and not on top of it.
        engine->Frame(0);
        rooms->panelmain->SetActive(true);
        page.reach(*rooms);
        for (const Resolution& size : sizes) {
            open(size.width, size.height);
            expectWholeAndPressable(page);
            const char* shots = std::getenv("KAMPUS_SCREENSHOT_DIR");
            // Only one size is written, because the file name carries the page but not the size
            // and a second picture would replace the first.
            if (shots && size.width == 1280) {
                EXPECT_TRUE(render::writePng(std::string(shots) + "/class-room-panel-" + page.name + ".png",
                                             window->captureFrame()));
            }
        }
    }
}

}  // namespace
}  // namespace kampus
