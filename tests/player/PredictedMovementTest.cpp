// The predicted player object over the in-memory link: the owner walks at once on its own input,
// the server runs the same input and corrects it, observers see the server's body.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "player/CharacterControllerServerAuthorative.h"
#include "player/PlayerInput.h"
#include "player/PlayerPrefabServerAuthorative.h"
#include "player/PlayerStat.h"
#include "tests/support/MemoryWorld.h"
#include "tests/support/TempDir.h"

namespace kampus::test {
namespace {

constexpr float kFloorTop = 8.0f;  // the spawn point stands just above it

// The box is 1 high, so its centre lies half a unit below the wanted top. At 400 wide and centred
// under the spawn point, it leaves no edge within reach of these short walks.
void floorScene(Engine& e) {
    GameObject& floor = e.CreateObject("Floor");
    floor.localPosition = {PlayerStat::kSpawnPoint.x, kFloorTop - 0.5f, PlayerStat::kSpawnPoint.z};
    floor.AddComponent<BoxCollider>().size = {400, 1, 400};
}

GameObject& predictedPlayer(Engine& e) { return PlayerPrefabServerAuthorative(e, PlayerBodies::Bare); }

class PredictedMovementTest : public ::testing::Test {
protected:
    // The scene comes in as a function because the world is built in this initialiser; a derived
    // fixture can swap the floor for another scene but could not change it afterwards.
    explicit PredictedMovementTest(void (*scene)(Engine&) = floorScene) : world(2, scene, predictedPlayer) {}

    // Every engine holds its own copy of a player: `owner` says whose player it is, `e` says which
    // copy to look at.
    GameObject& body(Engine& e, int owner) { return world.playerIn(e, owner)->gameObject(); }
    GameObject& onServer() { return body(world.server(), 0); }
    GameObject& onOwner() { return body(world.client(0), 0); }
    // The owner's input values, written by the test alone (the input component's own reading of
    // keys and touches is switched off).
    PlayerInput& input() {
        // Needs client 0 connected, as the player object must exist. Each call looks the component
        // up and switches its reading off again, so calls can be repeated freely and values
        // written earlier stay.
        auto* in = onOwner().GetComponentInChildren<PlayerInput>(true);
        in->SetEnabled(false);
        return *in;
    }
    // Leaves height out, so dropping onto the floor does not count as walking.
    static float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

    MemoryWorld world;
};

TEST_F(PredictedMovementTest, OverABadLinkTheOwnersBodyEndsOnTheServersAndObserversFollowTheServer) {
    world.link().toServer = world.link().toClient = {.delay = 0.05, .jitter = 0.1, .loss = 0.2, .duplicate = 0.1};
    ASSERT_TRUE(world.connect(0));
    ASSERT_TRUE(world.connect(1));
    // Gives the player time to drop onto the floor and the copies time to agree before the start
    // is measured.
    world.step(1.0);
    const Vec3 start = onServer().position();
    input().Vertical = 1;
    input().CamH = 0.4f;
    // At 5 units a second this allows up to about 2 units of walking, so the 0.5 asked for leaves
    // room for the turn.
    world.step(0.4);
    EXPECT_GT(flatDistance(onOwner().position(), start), 0.5f) << "the owner walks at once";
    EXPECT_TRUE(onOwner().GetComponentInChildren<Animator>(true)->GetBool("Walk"));
    world.step(1.6);
    EXPECT_TRUE(body(world.client(1), 0).GetComponentInChildren<Animator>(true)->GetBool("Walk"))
        << "observers see the walk";
    input().Vertical = 0;
    input().CamH = 0;
    // With the input at zero, this wait lets the late packets and the last corrections arrive; the
    // tight comparison below holds only once both sides have come to rest.
    world.step(2.0);

    EXPECT_GT(flatDistance(onServer().position(), start), 5.f) << "the server walked the same input";
    EXPECT_LT(Vec3::distance(onOwner().position(), onServer().position()), 1e-3f);
    const Quat a = onOwner().rotation(), b = onServer().rotation();
    // The dot product of two unit quaternions is 1 or -1 for the same rotation, since q and -q
    // turn alike, hence the absolute value.
    EXPECT_NEAR(std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1.f, 1e-5f);
    EXPECT_LT(Vec3::distance(body(world.client(1), 0).position(), onServer().position()), 0.05f)
        << "an observer sees the server's body";
    // Proves that the link really lost and reordered packets in this run; otherwise the agreement
    // above would say nothing about a bad link.
    EXPECT_GT(world.link().tallyToServer().lost, 0);
    EXPECT_GT(world.link().tallyToServer().reordered, 0);
}

TEST_F(PredictedMovementTest, TheCharacterColliderWorksOnTheServerAndTheOwnerOnly) {
    ASSERT_TRUE(world.connect(0));
    ASSERT_TRUE(world.connect(1));
    world.step(0.2);
    // Looks at client 0's body in each engine. The observer's copy is placed from the server's
    // state, so its collider must stay off.
    auto colliderOn = [&](Engine& e) { return body(e, 0).GetComponent<CharacterController>()->enabled(); };
    EXPECT_TRUE(colliderOn(world.server()));
    EXPECT_TRUE(colliderOn(world.client(0)));
    EXPECT_FALSE(colliderOn(world.client(1)));
}

TEST_F(PredictedMovementTest, AnOlderCorrectionThanTheLastAppliedDoesNotMoveTheBody) {
    world.link().toServer = world.link().toClient = {.delay = 0.1};
    ASSERT_TRUE(world.connect(0));
    input().Vertical = 1;
    world.step(0.5);
    input().Vertical = 0;
    // Much longer than the 0.1 s delay, so the last real correction has been applied before the
    // resting position is noted.
    world.step(1.0);
    auto& prediction = onOwner().GetComponent<CharacterControllerServerAuthorative>()->prediction();
    // Empty until a correction has been applied, so it must be checked before the tick is read
    // from it.
    ASSERT_TRUE(prediction.lastStateTick().has_value());
    const Vec3 settled = onOwner().position();

    std::vector<std::uint8_t> old;
    net::WriteStream s(old);
    // Ten units aside is far beyond the 1e-4 tolerance, so applying this state even partly would
    // show.
    ReconcileData stale(settled + Vec3{10, 0, 0}, Quat::identity());
    // One tick back is the smallest possible age, which tests the comparison right at its edge.
    stale.tick = *prediction.lastStateTick() - 1;
    // The tick is written first and the state after it; the bytes must keep this order to form a
    // message that Receive accepts.
    ASSERT_TRUE(net::serializeValue(s, stale.tick) && stale.Serialize(s));
    // The message has to be accepted as well formed. An unmoved body then comes from the tick
    // being old, not from bytes that could not be read.
    ASSERT_TRUE(prediction.Receive(old, net::kNoConnection));
    world.step(0.2);
    EXPECT_LT(Vec3::distance(onOwner().position(), settled), 1e-4f);
}

// Off the floor: nothing below the spawn point.
void emptyScene(Engine&) {}

// Without a floor the bodies change position on every tick even with no input, which separates
// moving from sending.
class PredictedFallTest : public PredictedMovementTest {
protected:
    PredictedFallTest() : PredictedMovementTest(emptyScene) {}
};

TEST_F(PredictedFallTest, WithAllInputZeroTheOwnerSendsTwoMoreTimesThenNothingWhileBothKeepFalling) {
    world.link().toServer = world.link().toClient = {.delay = 0.1};
    ASSERT_TRUE(world.connect(0));
    world.step(0.5);
    const int before = world.link().tallyToServer().sent;
    EXPECT_EQ(before, 0) << "no input, nothing sent";
    input().CamH = 1;
    world.step(1.0 / 60);
    // Stops at the first packet seen, so the input goes back to zero after a single tick has
    // carried it. Waiting longer would add further input ticks and spoil the count of three.
    world.stepUntil([&] { return world.link().tallyToServer().sent > before; }, 1);
    input().CamH = 0;
    world.step(0.5);
    EXPECT_EQ(world.link().tallyToServer().sent, before + 3) << "the input's tick and the two after";

    const float ownerY = onOwner().position().y, serverY = onServer().position().y;
    // Ticks are counted rather than derived from the half second, because a step may begin and end
    // between two ticks. About 15 are expected at 30 a second.
    const std::uint32_t tickBefore = world.managerOf(world.server()).timeManager().tick();
    world.step(0.5);
    const float ticks = float(world.managerOf(world.server()).timeManager().tick() - tickBefore);
    EXPECT_EQ(world.link().tallyToServer().sent, before + 3) << "then nothing";
    // Gravity as a constant speed, scaled by the walking speed: g * _moveRate units a second.
    const float perTick = 9.81f * 5 / 30;
    // One tick falls 9.81 * 5 / 30 = 1.635 units, so 15 ticks make about 24.5. The slack of just
    // over one tick is there because the owner's ticks need not line up with the server's, which
    // are the ones counted.
    EXPECT_NEAR(serverY - onServer().position().y, ticks * perTick, perTick * 1.01f);
    EXPECT_NEAR(ownerY - onOwner().position().y, ticks * perTick, perTick * 1.01f);
}

// Each case walks one client's body on the server for the same time from the same start.
struct WalkCase {
    const char* name;
    float horizontal, vertical;
};

class PredictedWalkSpeed : public ::testing::TestWithParam<WalkCase> {};

// Diagonal input has a raw length of about 1.41 and would cover 7.07 units if used as it is; the
// expected 5 holds only when the direction's length is evened out.
TEST_P(PredictedWalkSpeed, EveryDirectionCoversTheSameGround) {
    MemoryWorld world(1, floorScene, predictedPlayer);
    ASSERT_TRUE(world.connect(0));
    world.step(1.0);
    GameObject& server = world.playerIn(world.server(), 0)->gameObject();
    auto* in = world.playerIn(world.client(0), 0)->gameObject().GetComponentInChildren<PlayerInput>(true);
    in->SetEnabled(false);
    const Vec3 start = server.position();
    in->Horizontal = GetParam().horizontal;
    in->Vertical = GetParam().vertical;
    world.step(1.0);
    in->Horizontal = in->Vertical = 0;
    // Input ticks still under way reach the server during this wait, so the distance is measured
    // after the body has stopped.
    world.step(0.5);
    const float walked = std::hypot(server.position().x - start.x, server.position().z - start.z);
    // One second of input is 30 ticks at 5 units a second, whatever the direction.
    EXPECT_NEAR(walked, 5.f, 5.f / 30 + 1e-3f) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Directions, PredictedWalkSpeed,
                         ::testing::Values(WalkCase{"forward", 0, 1}, WalkCase{"diagonal", 1, 1},
                                           WalkCase{"strafe back-left", -1, -1}, WalkCase{"right", 1, 0}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "strafe back-left" becomes "strafe_back_left".
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// A scene change tears the network manager down before or after the players: either way the
// controller leaves the tick event without touching a manager that is gone.
TEST(PredictedControllerLifetime, OutlivingItsNetworkManagerIsHarmless) {
    TempDir dir;
    Engine engine(testConfig(dir));
    GameObject& managerObject = engine.CreateObject("NetworkManager");
    managerObject.AddComponent<net::NetworkManager>();
    engine.FlushPending();
    GameObject& player = predictedPlayer(engine);
    // One frame lasts exactly one tick at 30 ticks a second, so the controller gets to run with
    // its manager present before that is taken away.
    engine.Frame(1.0 / 30);
    managerObject.Destroy();
    // The frame between the two Destroy calls lets the manager really go, so the player is torn
    // down with no manager left. Destroying both in one frame would not test that order.
    engine.Frame(1.0 / 30);
    player.Destroy();
    engine.Frame(1.0 / 30);
    // The search takes in inactive objects too, so a null result means that the controller has
    // gone and is not just switched off.
    EXPECT_EQ(engine.FindObjectOfType<CharacterControllerServerAuthorative>(true), nullptr);
}

}  // namespace
}  // namespace kampus::test
