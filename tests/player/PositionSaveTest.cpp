// Position save: the portal stores where the local player stands under the scene's name, and the
// player object puts itself back there once when the scene is entered again (after a restart too).
#include <gtest/gtest.h>

#include "entry/PortalHelper.h"
#include "player/PlayerLoadPossitionHelper.h"
#include "player/PositionSaveHelper.h"
#include "tests/player/LocalPlayerFixture.h"

namespace kampus::test {
namespace {

constexpr const char* kScene = "Save Test Scene";

// The scene a player stands in: the fixture's objects under a registered scene name, with a
// portal that saves; `restores` gives the player the restore component.
struct SaveScene {
    SaveScene(const TempDir& dir, bool restores) {
        SceneRegistry::add("LoaderScene", [](Engine&) {});
        world = std::make_unique<LocalPlayerFixture>(dir, kScene);
        auto& portals = world->engine.CreateObject("Portals");
        save = &portals.AddComponent<PositionSaveHelper>();
        portal = &portals.AddComponent<PortalHelper>();
        if (restores) world->player->AddComponent<PlayerLoadPossitionHelper>();
        world->engine.FlushPending();
    }
    Prefs& prefs() { return world->engine.prefs(); }

    std::unique_ptr<LocalPlayerFixture> world;
    PositionSaveHelper* save = nullptr;
    PortalHelper* portal = nullptr;
};

void expectNear(Vec3 a, Vec3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST(PositionSave, SavingTwiceKeepsTheLastAsJsonUnderTheScenesName) {
    TempDir dir;
    SaveScene s(dir, false);
    ASSERT_EQ(s.world->engine.scenes().activeSceneName(), kScene);
    s.world->player->SetPosition({1, 8, 2});
    s.save->SavePlayerPos();
    s.world->player->SetPosition({-4.5f, 8.25f, 12});
    s.world->player->SetRotation(Quat::euler(0, 90, 0));
    s.save->SavePlayerPos();
    const auto text = s.prefs().GetString(kScene);
    const auto json = nlohmann::json::parse(text);
    EXPECT_FLOAT_EQ(json["playerPos"]["x"].get<float>(), -4.5f);
    EXPECT_FLOAT_EQ(json["playerPos"]["y"].get<float>(), 8.25f);
    EXPECT_FLOAT_EQ(json["playerPos"]["z"].get<float>(), 12);
    EXPECT_NEAR(json["playerRot"]["y"].get<float>(), 90, 1e-3);
}

TEST(PositionSave, TheTargetRotationReplacesThePlayersOwnUnlessItIsZero) {
    struct Case {
        Vec3 targetRotation;
        Vec3 stored;
    };
    const Vec3 own{10, 30, 0};
    for (const Case c : {Case{{0, 0, 0}, own}, Case{{0, 180, 0}, {0, 180, 0}}, Case{{0, 1e-4f, 0}, {0, 1e-4f, 0}}}) {
        TempDir dir;
        SaveScene s(dir, false);
        s.world->player->SetRotation(Quat::euler(own.x, own.y, own.z));
        s.save->targetRotation = c.targetRotation;
        s.save->SavePlayerPos();
        const auto saved = StoredPlayerPos(s.prefs(), kScene);
        ASSERT_TRUE(saved);
        expectNear(saved->playerRot.vec(), c.stored, 1e-3f, "facing");
    }
}

TEST(PositionSave, APortalSavesBeforeTheSceneChanges) {
    TempDir dir;
    SaveScene s(dir, false);
    s.world->player->SetPosition({7, 8, -3});
    s.portal->TPLoby();
    ASSERT_TRUE(StoredPlayerPos(s.prefs(), kScene));
    expectNear(StoredPlayerPos(s.prefs(), kScene)->playerPos.vec(), {7, 8, -3}, 1e-5f, "saved at the portal");
    EXPECT_EQ(s.prefs().GetString("targetScene"), "Loby");
}

TEST(PositionSave, TheSavedPositionSurvivesARestartAndIsUsedOnce) {
    TempDir dir;
    const Vec3 at{-12.5f, 8.02f, 30.25f};
    const Vec3 facing{0, -135, 0};
    {
        SaveScene before(dir, false);
        before.world->player->SetPosition(at);
        before.world->player->SetRotation(Quat::euler(facing.x, facing.y, facing.z));
        before.save->SavePlayerPos();
    }
    // The program starts again: a new engine reading the same stored values.
    SaveScene after(dir, true);
    GameObject& player = *after.world->player;
    player.SetPosition({0, 0, 0});
    after.world->frame();
    expectNear(player.position(), at, 1e-4f, "restored");
    expectNear(player.forward(), Quat::euler(facing.x, facing.y, facing.z) * Vec3::forward(), 1e-4f, "facing restored");
    EXPECT_FALSE(after.prefs().HasKey(kScene)) << "a saved position is used once";
    EXPECT_EQ(after.world->game->windowsCount, 0) << "the controls are given back";
    EXPECT_FALSE(after.world->game->_playerDisableControl);

    // Entering again without a new save leaves the player where the scene puts it.
    SaveScene again(dir, true);
    again.world->player->SetPosition({1, 2, 3});
    again.world->frame();
    expectNear(again.world->player->position(), {1, 2, 3}, 1e-6f, "nothing saved");
}

TEST(PositionSave, AnUnreadableSavedPositionIsDroppedAndMovesNobody) {
    TempDir dir;
    SaveScene s(dir, false);
    s.prefs().SetString(kScene, "{\"playerPos\":\"hier\"}");
    SaveScene later(dir, true);
    later.world->player->SetPosition({1, 2, 3});
    later.world->frame();
    expectNear(later.world->player->position(), {1, 2, 3}, 1e-6f, "unreadable");
    EXPECT_FALSE(later.prefs().HasKey(kScene));
    EXPECT_EQ(later.world->game->windowsCount, 0);
}

// The stored facing is the Euler angles of the player's rotation: they turn back into it.
TEST(PositionSave, TheStoredFacingTurnsBackIntoTheSameRotation) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, -45, 10}, {-60, 170, -20}, {80, 12, 0}};
    for (const Vec3 e : cases) {
        const Quat q = Quat::euler(e.x, e.y, e.z);
        const Vec3 back = q.eulerDegrees();
        const Quat again = Quat::euler(back.x, back.y, back.z);
        for (Vec3 axis : {Vec3::forward(), Vec3::up(), Vec3::right()})
            expectNear(again * axis, q * axis, 1e-3f, "same rotation");
    }
}

}  // namespace
}  // namespace kampus::test
