// The inside of the building as its builder makes it: three floors joined by the lift, the teleport
// menu's six places, seats, the trigger pads, and duzov.
#include <gtest/gtest.h>

#include <set>

#include "core/GameManager.h"
#include "platform/physics/Physics.h"
#include "scenes/SceneBuilders.h"
#include "scenes/prefabs/DuzovPrefab.h"
#include "scenes/prefabs/LiftPrefab.h"
#include "scenes/prefabs/SeatPrefab.h"
#include "scenes/prefabs/TeleportMenuPrefab.h"
#include "tests/support/TempDir.h"
#include "world/KursiHelper.h"
#include "world/OffworldTeleporter.h"
#include "world/TeleporterHelper.h"

namespace kampus::test {
namespace {

// Builds the complete scene without a server and checks that its parts fit together, mostly by
// casting rays down at the places where the lift, the menu, the seats and the pads put a player.
// Components are found by type, tooltip or label, so the tests depend on the texts shown to
// players as well as on the layout. The last test goes beyond geometry: it supplies a player by
// hand and follows a choice from the kiosk through the menu window to the delayed move, watching
// the game state's count of open windows.
class DalamGedungScene : public ::testing::Test {
protected:
    DalamGedungScene() {
        engine.MakeCurrent();
        scenes::BuildDalamGedung(engine);
        engine.FlushPending();
    }
    // Whether a body dropped at `x, z` from above lands on a floor at height `y`.
    bool floorAt(float x, float y, float z) {
        // The ray starts one unit above the expected height and ends half a unit below it. For y =
        // 4 it covers 5 down to 3.5; a floor at 3.8 is hit but refused, since only 0.01 of
        // difference is allowed.
        auto hit = engine.service<Physics>().Raycast({x, y + 1, z}, {0, -1, 0}, 1.5f);
        return hit && std::abs(hit->point.y - y) < 0.01f;
    }
    struct TeleportMenuHandles {
        UIClickable3D* kiosk = nullptr;
        GameObject* window = nullptr;
        // Matches the text on the button, not the object's name, and gives null when no button in
        // the window carries it.
        ui::Button* button(const std::string& label) const {
            std::vector<ui::Button*> buttons;
            window->GetComponentsInChildren(buttons);
            for (auto* b : buttons)
                if (b->label == label) return b;
            return nullptr;
        }
    };
    TeleportMenuHandles findMenu() {
        TeleportMenuHandles m;
        for (auto* c : engine.FindObjectsOfType<UIClickable3D>())
            if (c->InteractToolip == scenes::kTeleportTooltip) m.kiosk = c;
        m.window = engine.Find("NetworkHUD")->FindDescendant("TeleportWindow");
        // A fatal ASSERT can't be used in a function that returns a value, so a missing kiosk or
        // window is recorded as a failure here and the handles are still returned.
        EXPECT_TRUE(m.kiosk && m.window);
        return m;
    }

    TempDir dir;
    Engine engine{testConfig(dir)};
};

TEST_F(DalamGedungScene, ThreeFloorsAreJoinedByTheLift) {
    auto* lift = engine.FindObjectOfType<LiftManager>();
    ASSERT_NE(lift, nullptr);
    ASSERT_EQ(lift->floorCount(), 3);
    EXPECT_EQ(lift->PintuLifts.size(), 3u);
    const float base = lift->gameObject().position().y;
    for (int f = 0; f < 3; ++f) {
        // The lift stores its floor heights relative to its own object, whereas the ray works in
        // world space, so the object's height is added first.
        const float y = base + lift->floorYCordinate[std::size_t(f)];
        // Standing ground in front of every door, where the car's floor meets it.
        const Vec3 door = lift->PintuLifts[std::size_t(f)]->gameObject().position();
        EXPECT_TRUE(floorAt(door.x, y, door.z + 1.0f)) << "landing of floor " << f + 1;
    }
    // A set merges equal tooltips, so the checks below prove that each text is present, not how
    // many objects carry it.
    std::set<std::string> tooltips;
    for (auto* c : engine.FindObjectsOfType<UIClickable3D>()) tooltips.insert(c->InteractToolip);
    for (int f = 0; f < 3; ++f) {
        EXPECT_TRUE(tooltips.count(scenes::LiftFloorTooltip(f)));
        EXPECT_TRUE(tooltips.count(scenes::LiftCallTooltip(f)));
    }
    EXPECT_TRUE(tooltips.count(scenes::kLiftGoTooltip));
    EXPECT_TRUE(tooltips.count(scenes::kSeatTooltip));
    EXPECT_TRUE(tooltips.count(scenes::kTeleportTooltip));
    EXPECT_TRUE(tooltips.count(scenes::kDuzovTooltip));
}

TEST_F(DalamGedungScene, TheTeleportMenuNamesItsSixPlacesAndTheGameStateKnowsIt) {
    auto* game = engine.FindObjectOfType<GameManager>();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->teleporterHelper, nullptr);
    EXPECT_EQ(game->teleporterHelper->gameObject().name, "TeleportMenu");
    GameObject* hud = engine.Find("NetworkHUD");
    ASSERT_NE(hud, nullptr);
    std::vector<ui::Button*> buttons;
    hud->GetComponentsInChildren(buttons);
    std::set<std::string> labels;
    for (auto* b : buttons) labels.insert(b->label);
    for (const char* place : scenes::kTeleportPlaces) EXPECT_TRUE(labels.count(place)) << place;
    // Every place is somewhere to stand.
    const TeleporterHelper& t = *game->teleporterHelper;
    // The places are stored 0.05 above the ground, so a place at height 4.05 needs a floor at 4.
    // With a tolerance of 0.01, changing that clearance in the builder fails this check.
    for (Vec3 p : {t.ruang1994Pos, t.panjiPos, t.inbisPos, t.prestasiPos, t.daftarPos, t.internationalPos})
        EXPECT_TRUE(floorAt(p.x, p.y - 0.05f, p.z)) << p.x << "," << p.y << "," << p.z;
}

TEST_F(DalamGedungScene, SeatsAndTriggerPadsLeadSomewhereToStand) {
    auto seats = engine.FindObjectsOfType<KursiHelper>();
    EXPECT_GE(seats.size(), 8u);
    for (auto* s : seats) {
        ASSERT_TRUE(s->dudukPos && s->berdiriPos);
        const Vec3 out = s->berdiriPos->position();
        // Exit points are expected right at floor level, with no clearance, unlike the menu's
        // places and the pads' targets, which sit 0.05 and 0.1 above it.
        EXPECT_TRUE(floorAt(out.x, out.y, out.z)) << s->gameObject().name;
    }
    auto pads = engine.FindObjectsOfType<OffworldTeleporter>();
    ASSERT_EQ(pads.size(), 2u);
    for (auto* pad : pads) {
        ASSERT_NE(pad->targtet, nullptr);
        const Vec3 to = pad->targtet->position();
        EXPECT_TRUE(floorAt(to.x, to.y - 0.1f, to.z)) << pad->gameObject().name;
    }
    EXPECT_NE(engine.Find("duzov"), nullptr);
    EXPECT_NE(engine.Find("PatungPendiri"), nullptr);
}

TEST_F(DalamGedungScene, TheKioskOpensTheMenuAndAPlaceSendsThePlayerThere) {
    auto* game = engine.FindObjectOfType<GameManager>();
    // A bare tagged object is enough: the transfer moves it even though it has no movement
    // controller or collider to switch off.
    GameObject& player = engine.CreateObject("Player");
    player.tag = "Player";
    game->_currentPlayer = &player;
    // No connection is made in this test, so the interface is switched on by hand. An object
    // counts as active in the hierarchy only while all its ancestors are active.
    engine.Find("NetworkHUD")->FindChild("GameUI")->SetActive(true);  // shown once connected
    TeleportMenuHandles menu = findMenu();

    menu.kiosk->Interact();
    EXPECT_TRUE(menu.window->activeInHierarchy());
    // The count must go up by one on opening and return to zero on both ways out, by choosing a
    // place or by closing.
    EXPECT_EQ(game->windowsCount, 1);
    ASSERT_TRUE(menu.button("Panji")->Click());
    EXPECT_FALSE(menu.window->activeInHierarchy());
    EXPECT_EQ(game->windowsCount, 0);
    // Waits past the end of the transfer, which takes about 0.7 s, before reading the position.
    engine.Advance(0.8);
    EXPECT_LT(Vec3::distance(player.position(), game->teleporterHelper->panjiPos), 1e-3f);

    // Closing without a choice gives the controls back and moves nobody.
    menu.kiosk->Interact();
    ASSERT_TRUE(menu.button("Tutup")->Click());
    EXPECT_EQ(game->windowsCount, 0);
    engine.Advance(0.8);
    EXPECT_LT(Vec3::distance(player.position(), game->teleporterHelper->panjiPos), 1e-3f);
}

}  // namespace
}  // namespace kampus::test
