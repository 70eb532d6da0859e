/*
 * Checks the enter and exit hooks that trigger colliders raise as other colliders come, go, are
 * destroyed or are switched off. A shared scene holds one trigger zone whose hooks write to a log,
 * and each test advances the engine and compares the whole log, so a missing, repeated or
 * misordered hook fails. Objects that carry a log component of their own add their side of the
 * same contact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/SphereCollider.h"
#include "tests/physics/PhysicsScene.h"

namespace kampus {
namespace {

// Writes "<object> enter <other>" / "<object> exit <other>" to a shared log.
class TriggerLog : public Component {
public:
    explicit TriggerLog(std::vector<std::string>& log) : log_(log) {}
    void OnTriggerEnter(Collider& other) override { log_.push_back(gameObject().name + " enter " + other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { log_.push_back(gameObject().name + " exit " + other.gameObject().name); }

private:
    // Held by reference, so that components on different objects write into one sequence and the
    // order between them can be compared.
    std::vector<std::string>& log_;
};

// Walks its character controller along +x at 2 m/s on the fixed step.
class Walker : public Component {
public:
    void FixedUpdate() override {
        // Scaling by the fixed step makes the distance depend only on the time advanced. The
        // downward part keeps the character on the floor, and its object must carry a controller.
        const float dt = float(engine().time().fixedDeltaTime);
        gameObject().GetComponent<CharacterController>()->Move(Vec3{2, -1, 0} * dt);
    }
};

// Switches off whatever collider enters its object's trigger (as a teleporter switches off the body
// it is about to move).
class SwitchOffEntering : public Component {
public:
    // Changes the set of live colliders while the physics is still reporting contacts.
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};

struct TriggerScene : test::PhysicsScene {
    std::vector<std::string> log;
    BoxCollider& zone;
    // The base class, and with it the engine, is constructed first, so box() can already be used
    // here. The zone spans x from 2 to 4 and y from 0 to 2; it rests on the floor, yet the
    // expected logs hold no entry for the floor.
    TriggerScene() : zone(box("zone", {3, 1, 0}, {2, 2, 2})) {
        zone.isTrigger = true;
        zone.gameObject().AddComponent<TriggerLog>(log);
        floor();
    }
};

TEST(Triggers, AWalkingCharacterEntersAndExitsOnceEach) {
    TriggerScene s;
    CharacterController& cc = s.character({0, 0, 0});
    cc.gameObject().AddComponent<TriggerLog>(s.log);
    cc.gameObject().AddComponent<Walker>();
    s.engine.Advance(1.0);  // feet at 2: the capsule reaches into the zone from x = 1.5
    EXPECT_EQ(s.log, (std::vector<std::string>{"zone enter player", "player enter zone"}));
    s.engine.Advance(2.0);  // through the zone and out beyond x = 4.5
    // After 3 s the feet are at x = 6. The overlap lasted many fixed steps, but each side logs one
    // enter and one exit, the zone's line first.
    EXPECT_EQ(s.log, (std::vector<std::string>{"zone enter player", "player enter zone", "zone exit player",
                                               "player exit zone"}));
}

TEST(Triggers, DestroyedInsideATriggerRaisesOneExitAndLeavesNothingBehind) {
    TriggerScene s;
    GameObject& coin = s.engine.CreateObject("coin");
    coin.localPosition = {3, 1, 0};
    coin.AddComponent<SphereCollider>().radius = 0.2f;
    s.engine.Advance(0.1);
    EXPECT_EQ(s.log, (std::vector<std::string>{"zone enter coin"}));
    // The exit line still has the coin's name, so the hook must run while the coin can be read.
    // The longer advance afterwards would show a second exit.
    coin.Destroy();
    s.engine.Advance(0.5);
    EXPECT_EQ(s.log, (std::vector<std::string>{"zone enter coin", "zone exit coin"}));
}

TEST(Triggers, ADestroyedTriggerLeavesTheCharacterWithOneExit) {
    TriggerScene s;
    CharacterController& cc = s.character({3, 0, 0});
    cc.gameObject().AddComponent<TriggerLog>(s.log);
    s.engine.Advance(0.1);
    s.zone.gameObject().Destroy();
    s.engine.Advance(0.5);
    // The destroyed zone logs no exit of its own; only the surviving side is told.
    EXPECT_EQ(s.log, (std::vector<std::string>{"zone enter player", "player enter zone", "player exit zone"}));
}

TEST(Triggers, AColliderSwitchedOffByAnEnterHookLeavesOnceAndEntersAgainWhenBack) {
    TriggerScene s;
    s.zone.gameObject().AddComponent<SwitchOffEntering>();
    GameObject& a = s.engine.CreateObject("a");
    GameObject& b = s.engine.CreateObject("b");
    a.localPosition = b.localPosition = {3, 1, 0};
    auto& body = a.AddComponent<SphereCollider>();
    b.AddComponent<SphereCollider>();
    s.engine.Advance(0.1);
    // Each exit comes straight after its enter, before the next collider is reported, and
    // switching off a must not make the pass skip b.
    EXPECT_EQ(s.log, (std::vector<std::string>{"zone enter a", "zone exit a", "zone enter b", "zone exit b"}));
    s.log.clear();
    // With the switch-off disabled, a can stay inside. Its return counts as a new enter, while b
    // is still off and logs nothing.
    s.zone.gameObject().GetComponent<SwitchOffEntering>()->SetEnabled(false);
    body.SetEnabled(true);
    s.engine.Advance(0.1);
    EXPECT_EQ(s.log, (std::vector<std::string>{"zone enter a"}));
}

TEST(Triggers, WithoutAutoSimulationOnlyAHandStepChecks) {
    TriggerScene s;
    s.physics().autoSimulation = false;
    GameObject& coin = s.engine.CreateObject("coin");
    coin.localPosition = {3, 1, 0};
    coin.AddComponent<SphereCollider>();
    s.engine.Advance(0.5);
    EXPECT_TRUE(s.log.empty());
    // The first step finds the coin inside; the second finds the same overlap and must not report
    // it again.
    s.physics().Simulate();
    s.physics().Simulate();
    EXPECT_EQ(s.log, (std::vector<std::string>{"zone enter coin"}));
}

}  // namespace
}  // namespace kampus
