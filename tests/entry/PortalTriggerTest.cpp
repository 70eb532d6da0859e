// A gate's doorway is a trigger volume: it fires when the player this client controls walks in,
// once per entry, and not for other bodies or for other players' copies.
#include <gtest/gtest.h>

#include "entry/PortalTrigger.h"
#include "platform/net/NetworkObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

// Moves its body along +z at 2 m/s on the fixed step, pressed to the floor.
class WalkForward : public Component {
public:
    void FixedUpdate() override {
        const float dt = float(engine().time().fixedDeltaTime);
        gameObject().GetComponent<CharacterController>()->Move(Vec3{0, -1, 2} * dt);
    }
};

class PortalTriggerTest : public ::testing::Test {
protected:
    PortalTriggerTest() {
        auto& floor = engine.CreateObject("Floor").AddComponent<BoxCollider>();
        floor.size = {40, 1, 40};
        floor.gameObject().localPosition = {0, -0.5f, 0};
        gate.localPosition = {0, 2, 5};
        auto& doorway = gate.AddComponent<BoxCollider>();
        doorway.isTrigger = true;
        doorway.size = {3.6f, 4, 1};
        gate.AddComponent<PortalTrigger>().onPlayerEnter.Subscribe([this] { ++entries; });
    }
    // A walking capsule on its own object (tag `tag`), or on a child of it.
    GameObject& walker(const std::string& tag, bool colliderOnChild = false) {
        GameObject& root = engine.CreateObject("Body");
        root.tag = tag;
        root.localPosition = {0, 0, 0};
        GameObject& body = colliderOnChild ? root.AddChild("Capsule") : root;
        auto& cc = body.AddComponent<CharacterController>();
        body.localPosition = {0, 1 + cc.skinWidth, 0};
        body.AddComponent<WalkForward>();
        return root;
    }

    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    GameObject& gate = engine.CreateObject("Portal Loby");
    int entries = 0;
};

struct BodyCase {
    const char* name;
    const char* tag;
    bool colliderOnChild;
    bool networked;  // a copy of a player that another connection owns
    int entries;
};

class PortalBodies : public PortalTriggerTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(PortalBodies, OnlyTheLocalPlayerWalkingInFires) {
    const BodyCase& c = GetParam();
    GameObject& body = walker(c.tag, c.colliderOnChild);
    if (c.networked) body.AddComponent<net::NetworkObject>();
    engine.Advance(1.0);  // 2 m along: short of the doorway
    EXPECT_EQ(entries, 0);
    engine.Advance(1.5);  // front at 5.5: in the doorway
    EXPECT_EQ(entries, c.entries);
    engine.Advance(3.0);  // through it and beyond
    EXPECT_EQ(entries, c.entries) << "one entry, however long the walk through takes";
}

INSTANTIATE_TEST_SUITE_P(Bodies, PortalBodies,
                         ::testing::Values(BodyCase{"Player", "Player", false, false, 1},
                                           BodyCase{"PlayerCapsuleOnAChild", "Player", true, false, 1},
                                           BodyCase{"SomethingElse", "Untagged", false, false, 0},
                                           BodyCase{"AnotherPlayersCopy", "Player", false, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortalTriggerTest, WalkingBackInFiresAgain) {
    GameObject& body = walker("Player");
    engine.Advance(2.5);
    EXPECT_EQ(entries, 1);
    body.SetPosition({0, 1.02f, 10});
    engine.Advance(0.1);
    body.SetPosition({0, 1.02f, 3});
    engine.Advance(1.0);
    EXPECT_EQ(entries, 2);
}

}  // namespace
}  // namespace kampus
