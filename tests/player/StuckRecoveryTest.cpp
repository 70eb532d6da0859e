// Stuck recovery: the question, the carry back with movement switched off and on again, and the
// same question offered by itself to a player below the world or far outside it, once per fall.
#include <gtest/gtest.h>

#include "core/NotificationSystem.h"
#include "platform/log/Log.h"
#include "player/PlayerStat.h"
#include "scenes/prefabs/StuckRecoveryPrefab.h"
#include "scenes/UiBuild.h"
#include "scenes/WorldNetworking.h"
#include "tests/player/LocalPlayerFixture.h"

namespace kampus::test {
namespace {

struct StuckScene : LocalPlayerFixture {
    explicit StuckScene(const TempDir& dir) : LocalPlayerFixture(dir) {
        auto& hud = scenes::MakeCanvas(engine.CreateObject("NetworkHUD"), "GameUI").gameObject();
        stuck = std::make_unique<scenes::StuckRecovery>(
            scenes::StuckRecoveryPrefab(engine, hud, scenes::WorldGroundBounds(100)));
        player->SetPosition(PlayerStat::kSpawnPoint);
        frame();
        dialogs = NotificationSystem::instance.of(engine);
    }
    bool asked() const { return dialogs->confirmPanel->activeSelf() && dialogs->ttitleConfirm->text == IamStuckHelper::kTitle; }
    void answerNo() { dialogs->confirmPanel->FindChild("CancelButton")->GetComponent<ui::Button>()->Click(); }
    void answerYes() { dialogs->confirmPanel->FindChild("ConfirmButton")->GetComponent<ui::Button>()->Click(); }

    std::unique_ptr<scenes::StuckRecovery> stuck;
    NotificationSystem* dialogs = nullptr;
};

void expectAt(const GameObject& o, Vec3 at, const char* what) {
    EXPECT_NEAR(o.position().x, at.x, 1e-4) << what;
    EXPECT_NEAR(o.position().y, at.y, 1e-4) << what;
    EXPECT_NEAR(o.position().z, at.z, 1e-4) << what;
}

TEST(StuckRecovery, TheButtonAsksAndYesCarriesThePlayerBack) {
    TempDir dir;
    StuckScene s(dir);
    const Vec3 stuckAt{3, 8.5f, -7};
    s.player->SetPosition(stuckAt);
    ASSERT_TRUE(s.stuck->button.Click());
    ASSERT_TRUE(s.asked());
    EXPECT_EQ(s.dialogs->tmessageConfirm->text,
              "Apakah kamu nyangkut / tenggelam ke dasar dunia / tersesat?,klik Ya untuk balik ke posisi semula");

    Log::Capture log;
    s.answerYes();
    EXPECT_TRUE(log.contains("TP"));
    EXPECT_FALSE(s.movement->on) << "nothing moves the body while it is carried";
    s.engine.Advance(0.45);
    expectAt(*s.player, stuckAt, "not before 0.5 s");
    s.engine.Advance(0.1);
    expectAt(*s.player, s.stuck->helper.backPoint, "placed after 0.5 s");
    EXPECT_FALSE(s.movement->on);
    s.engine.Advance(0.25);
    EXPECT_TRUE(s.movement->on) << "movement back 0.2 s later";
}

TEST(StuckRecovery, DecliningLeavesThePlayerWhereItIs) {
    TempDir dir;
    StuckScene s(dir);
    const Vec3 stuckAt{3, 8.5f, -7};
    s.player->SetPosition(stuckAt);
    s.stuck->helper.AskToTP();
    s.answerNo();
    s.engine.Advance(1.5);
    expectAt(*s.player, stuckAt, "declined");
    EXPECT_TRUE(s.movement->on);
    EXPECT_FALSE(s.dialogs->confirmPanel->activeSelf());
}

TEST(StuckRecovery, TheFixedPointAndTheWorldScenesWayBack) {
    // The point of the recovery itself lies 3 units under the spawn point.
    EXPECT_EQ(IamStuckHelper::kBackPoint, (Vec3{-28.34f, 5.02f, 2.22f}));
    TempDir dir;
    Engine engine{testConfig(dir)};
    EXPECT_EQ(engine.CreateObject("Helper").AddComponent<IamStuckHelper>().backPoint, IamStuckHelper::kBackPoint);
    // The world scenes' floor lies right under the spawn point: their way back leads onto it, not under it.
    const scenes::StuckBounds bounds = scenes::WorldGroundBounds(120);
    EXPECT_GT(bounds.backPoint.y, scenes::kWorldFloorY);
    EXPECT_LT(bounds.backPoint.y, scenes::kWorldFloorY + 0.1f);
    EXPECT_GT(bounds.backPoint.y, bounds.lowestHeight);
}

TEST(StuckRecovery, APlayerOutsideTheWorldIsOfferedTheWayBackOncePerFall) {
    struct Case {
        const char* what;
        Vec3 at;
        bool outside;
    };
    // The scene's ground is 100 x 100 around the origin, its floor at the world floor height.
    const float floor = scenes::kWorldFloorY;
    const Case cases[] = {
        {"on the floor", {-20, floor, 10}, false},
        {"on the ground's corner", {49, floor, 49}, false},
        {"just under the floor", {0, floor - 2, 0}, false},
        {"fallen below the world", {0, floor - 6, 0}, true},
        {"far outside the ground", {90, floor, 0}, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        StuckScene s(dir);
        s.player->SetPosition(c.at);
        s.frame();
        EXPECT_EQ(s.asked(), c.outside) << c.what;
    }

    TempDir dir;
    StuckScene s(dir);
    for (float y : {0.f, -20.f, -100.f}) {  // falling on
        s.player->SetPosition({0, y, 0});
        s.frame();
    }
    ASSERT_TRUE(s.asked());
    s.answerNo();
    s.engine.Advance(1);
    EXPECT_FALSE(s.asked()) << "asked once for the fall, not every frame";
    // Back in the world (carried by a teleporter, say) and fallen again: asked again.
    s.player->SetPosition(PlayerStat::kSpawnPoint);
    s.frame();
    s.player->SetPosition({0, -30, 0});
    s.frame();
    EXPECT_TRUE(s.asked());
    s.answerYes();
    s.engine.Advance(1);
    expectAt(*s.player, s.stuck->helper.backPoint, "the way back");
}

TEST(StuckRecovery, APlayerThatArrivesOutsideIsNotAskedBeforeItWasInside) {
    TempDir dir;
    StuckScene s(dir);
    s.game->_currentPlayer = nullptr;
    s.frame();
    // A newly arrived body stands at the origin, under the floor, until the spawn routine places it.
    s.player->SetPosition({0, 0, 0});
    s.game->_currentPlayer = s.player;
    s.engine.Advance(0.5);
    EXPECT_FALSE(s.asked());
    s.player->SetPosition(PlayerStat::kSpawnPoint);
    s.frame();
    EXPECT_FALSE(s.asked());
}

TEST(StuckRecovery, WithoutACurrentPlayerYesDoesNothing) {
    TempDir dir;
    StuckScene s(dir);
    s.game->_currentPlayer = nullptr;
    s.stuck->helper.AskToTP();
    s.answerYes();
    s.engine.Advance(1);
    EXPECT_TRUE(s.movement->on);
}

}  // namespace
}  // namespace kampus::test
