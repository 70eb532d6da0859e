// The lift as clients see it: one client's buttons move the car for everybody, a client that joins
// during a trip sees the car where it is, and a body standing in the car rides with it.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "tests/world/LiftWorld.h"

namespace kampus::test {
namespace {

// Pulls its body down a little every frame, as the movement controller's gravity does.
class Falls : public Component {
protected:
    void Update() override { GetBody().Move({0, -3.f * float(engine().time().deltaTime), 0}); }

private:
    CharacterController& GetBody() { return *gameObject().GetComponent<CharacterController>(); }
};

CharacterController& standingBody(Engine& engine, const std::string& name, Vec3 feet) {
    GameObject& o = engine.CreateObject(name);
    o.tag = "Player";
    auto& body = o.AddComponent<CharacterController>();
    body.radius = 0.4f;
    body.height = 1.8f;
    o.localPosition = feet + Vec3{0, body.height / 2 + body.skinWidth, 0};
    o.AddComponent<Falls>();
    engine.FlushPending();
    return body;
}

float feetOf(const CharacterController& body) { return body.gameObject().position().y - body.height / 2; }

class LiftNetwork : public LiftWorld {
protected:
    void settle() {
        ASSERT_TRUE(stepAll([&] { return serverLift().liftState == LiftState::WaitingForEveryone; }));
    }
    bool standsAt(LiftSide& side, int floor) {
        const float height = testLiftLayout().floorHeights[std::size_t(floor)];
        return side.lift.manager->curentLevel.value() == floor && std::abs(side.carHeight() - height) < 0.01f;
    }
};

TEST_F(LiftNetwork, OneClientsButtonsMoveTheCarForEveryone) {
    join(c1);
    join(c2);
    settle();
    ASSERT_TRUE(stepAll([&] { return c2.doorOpen(2); }));

    c1.lift.floorButtons[4]->Interact();
    c1.lift.goButton->Interact();
    // The lamp of the chosen floor lights on the other client too.
    ASSERT_TRUE(stepAll([&] { return c2.lift.lights[4]->lit(); }));
    EXPECT_EQ(serverLift().GoingTo, std::vector<std::int32_t>{4});

    ASSERT_TRUE(stepAll([&] { return !c2.doorOpen(2); }));
    ASSERT_TRUE(stepAll([&] { return standsAt(c1, 4) && standsAt(c2, 4); }));
    ASSERT_TRUE(stepAll([&] { return c1.doorOpen(4) && c2.doorOpen(4) && !c2.lift.lights[4]->lit(); }));
    EXPECT_FALSE(c2.doorOpen(2));
    // The doors' leaves play it: the one at floor 4 slides aside, the one left behind stays shut.
    const SlidingDoor& arrived = *c2.lift.doorLeaves[4];
    ASSERT_TRUE(stepAll([&] { return arrived.openness() >= 1; }));
    EXPECT_NEAR(arrived.leaf->localPosition.x, arrived.openOffset.x, 1e-4f);
    EXPECT_EQ(c2.lift.doorLeaves[2]->openness(), 0);
    EXPECT_NEAR(c2.lift.doorLeaves[2]->leaf->localPosition.x, 0, 1e-4f);
}

TEST_F(LiftNetwork, AClientJoiningDuringATripSeesTheCarWhereItIs) {
    join(c1);
    settle();
    c1.lift.callPanels[0]->Interact();
    ASSERT_TRUE(stepAll([&] { return serverLift().liftState == LiftState::Go && server.carHeight() < 6; }));

    join(c2);  // zero-length frames: the car holds still meanwhile
    EXPECT_NEAR(c2.carHeight(), server.carHeight(), 0.01f);
    EXPECT_GT(c2.carHeight(), 0.5f);
    EXPECT_EQ(c2.lift.manager->curentLevel.value(), 2);
    EXPECT_FALSE(c2.doorOpen(2));

    ASSERT_TRUE(stepAll([&] { return standsAt(c2, 0); }));
    ASSERT_TRUE(stepAll([&] { return c2.doorOpen(0); }));
}

TEST_F(LiftNetwork, ABodyStandingInTheCarRidesWithItAndOneOutsideDoesNot) {
    join(c1);
    Engine& client = *c1.engine;
    // A landing beside the shaft at floor 2's height, with a body on it, and a body in the car.
    GameObject& landing = client.CreateObject("Landing");
    landing.localPosition = {5, 7.5f, 0};
    landing.AddComponent<BoxCollider>().size = {3, 1, 3};
    CharacterController& rider = standingBody(client, "Rider", {0.3f, 8, -0.2f});
    CharacterController& waiting = standingBody(client, "Waiting", {5, 8, 0});
    settle();

    c1.lift.floorButtons[5]->Interact();
    c1.lift.goButton->Interact();
    ASSERT_TRUE(stepAll([&] { return standsAt(c1, 5); }));
    stepAll([] { return false; }, 0.5);

    EXPECT_NEAR(feetOf(rider), 20, 0.05f);
    EXPECT_NEAR(rider.gameObject().position().x, 0.3f, 0.01f);
    EXPECT_NEAR(feetOf(waiting), 8, 0.05f);

    // And down again, to the bottom.
    c1.lift.floorButtons[0]->Interact();
    c1.lift.goButton->Interact();
    ASSERT_TRUE(stepAll([&] { return standsAt(c1, 0); }));
    stepAll([] { return false; }, 0.5);
    EXPECT_NEAR(feetOf(rider), 0, 0.05f);
}

}  // namespace
}  // namespace kampus::test
