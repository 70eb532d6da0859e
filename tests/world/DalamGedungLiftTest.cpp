// The lift of the building's scene between a scene server and two game clients: one client's
// buttons move the car for both, and a client that enters during the trip sees the car where it is.
#include <gtest/gtest.h>

#include <cmath>

#include "player/UIClickable3D.h"
#include "scenes/prefabs/LiftPrefab.h"
#include "tests/net-game/GameWorld.h"
#include "tests/net-game/ServerPort.h"
#include "world/LiftManager.h"

namespace kampus::test {
namespace {

constexpr const char* kScene = "Dalam Gedung";

LiftManager& liftOf(Engine& e) { return *e.FindObjectOfType<LiftManager>(true); }
float carHeight(Engine& e) { return liftOf(e).car->localPosition.y; }
UIClickable3D& usable(Engine& e, const std::string& tooltip) {
    for (auto* c : e.FindObjectsOfType<UIClickable3D>(true))
        if (c->InteractToolip == tooltip) return *c;
    throw std::runtime_error("nothing says " + tooltip);
}

TEST(DalamGedungLift, OneClientMovesTheCarForBothAndALateJoinerSeesItOnTheWay) {
    registerNetGameScenes();
    TempDir dir;
    const int port = freeServerPort();
    GameApi api({"--password-cost", "minimal", "--servers", writeServersFile(dir, kScene, {port})});
    SceneServer server(kScene, port);
    GameClient rider, late;
    rider.asGuest("Ayu");
    late.asGuest("Bagus");
    std::vector<Engine*> engines{&server.engine(), &rider.engine()};
    rider.enter(kScene);
    ASSERT_TRUE(stepUntil(engines, [&] { return rider.shownPlayerCount() == "1"; }, kPatience));
    LiftManager& lift = liftOf(server.engine());
    lift.LiftSpeed = 30;  // a slow trip, so the second client surely enters on the way
    ASSERT_TRUE(stepUntil(engines, [&] { return lift.liftState == LiftState::WaitingForEveryone; }, kPatience));

    usable(rider.engine(), scenes::LiftFloorTooltip(2)).Interact();
    usable(rider.engine(), scenes::kLiftGoTooltip).Interact();
    ASSERT_TRUE(stepUntil(engines, [&] { return carHeight(server.engine()) > 0.5f; }, kPatience));

    engines.push_back(&late.engine());
    late.enter(kScene);
    ASSERT_TRUE(stepUntil(engines, [&] { return late.shownPlayerCount() == "2"; }, kPatience));
    ASSERT_EQ(lift.liftState, LiftState::Go) << "still on the way";
    EXPECT_NEAR(carHeight(late.engine()), carHeight(server.engine()), 0.3f);
    EXPECT_EQ(liftOf(late.engine()).curentLevel.value(), 0);

    const float top = lift.floorYCordinate[2];
    auto arrived = [&](Engine& e) { return liftOf(e).curentLevel.value() == 2 && std::abs(carHeight(e) - top) < 0.01f; };
    ASSERT_TRUE(stepUntil(engines, [&] { return arrived(rider.engine()) && arrived(late.engine()); }, kPatience));
}

}  // namespace
}  // namespace kampus::test
