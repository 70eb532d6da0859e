/*
 * Drives the player's body poses purely through the Animator bools "Walk", "Run" and "Sit", then
 * reads the result from the body model and from its named pieces. The fixture switches the
 * movement controller off, since it would otherwise be a second writer of those bools. Each test
 * takes a piece's resting position first, sets a bool, runs frames at 60 a second and compares the
 * piece with that rest.
 */
#include <gtest/gtest.h>

#include "platform/engine/Animator.h"
#include "platform/kit/CharacterModel.h"
#include "player/PlayerBodyPose.h"
#include "player/PlayerCharacterController.h"
#include "player/PlayerPrefab.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

class BodyPose : public ::testing::Test {
protected:
    BodyPose() {
        GameObject& player = PlayerPrefab(engine);
        // The bools are set by hand here, not by the movement.
        player.GetComponent<PlayerCharacterController>()->SetEnabled(false);
        body = player.FindChild("Male");
        model = body->GetComponent<kit::CharacterModel>();
        animator = body->GetComponent<Animator>();
        // Runs before a test reads any resting position, so those positions are taken from a body
        // that has been through a frame.
        engine.Frame(1.0 / 60);
    }
    // Both the group's part object and the named child must exist, because the results are
    // dereferenced directly.
    GameObject& piece(kit::PartGroup group, const std::string& name) {
        return *model->partObject(group)->FindChild(name);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    test::TempDir dir;
    // Must stay below `dir`: members are initialised in declaration order, and the configuration
    // is built from that directory.
    Engine engine{test::testConfig(dir)};
    GameObject* body = nullptr;
    kit::CharacterModel* model = nullptr;
    Animator* animator = nullptr;
};

TEST_F(BodyPose, WalkingSwingsArmsAndLegsOppositeRunningWiderAndStoppingStandsStill) {
    GameObject& hand = piece(kit::PartGroup::Arms, "Hand.R");
    GameObject& foot = piece(kit::PartGroup::Feet, "Foot.R");
    const Vec3 handRest = hand.localPosition, footRest = foot.localPosition;
    animator->SetBool("Walk", true);
    float handForward = 0, footForward = 0, widestWalk = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        widestWalk = std::max(widestWalk, std::abs(model->armSwing()));
        // When the right hand is ahead, the right foot is behind.
        if (hand.localPosition.z - handRest.z > 0.05f) {
            handForward += 1;
            footForward += foot.localPosition.z > footRest.z ? 1.f : 0.f;
        }
    }
    EXPECT_GT(handForward, 5);
    EXPECT_EQ(footForward, 0) << "arms swing against the legs";
    EXPECT_NEAR(widestWalk, PlayerBodyPose::kWalkSwing, 2);

    animator->SetBool("Run", true);
    float widestRun = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        widestRun = std::max(widestRun, std::abs(model->armSwing()));
    }
    EXPECT_NEAR(widestRun, PlayerBodyPose::kRunSwing, 2);

    // "Run" is still true here, so clearing "Walk" alone has to end the swing.
    animator->SetBool("Walk", false);
    frames(30);
    EXPECT_EQ(model->armSwing(), 0);
    EXPECT_NEAR(Vec3::distance(hand.localPosition, handRest), 0, 1e-5) << "back in the standing pose";
}

TEST_F(BodyPose, SittingBendsTheLegsForwardWithTheShoes) {
    GameObject& foot = piece(kit::PartGroup::Feet, "Foot.L");
    const Vec3 rest = foot.localPosition;
    animator->SetBool("Sit", true);
    frames(30);
    EXPECT_NEAR(model->hipBend(), PlayerBodyPose::kSitBend, 1e-3);
    EXPECT_GT(foot.localPosition.z - rest.z, 0.6f) << "the feet come forward";
    EXPECT_GT(foot.localPosition.y - rest.y, 0.6f) << "to about the seat's height";
    // A change of clothes keeps the pose.
    model->SetElement(kit::ClothingPart::Shoes, 1);
    // An inactive first child becomes null, so the assertion below stops the test before the
    // position is read.
    GameObject* shoe = model->partObject(kit::PartGroup::Shoes)->child(0).activeSelf()
                           ? &model->partObject(kit::PartGroup::Shoes)->child(0)
                           : nullptr;
    ASSERT_NE(shoe, nullptr);
    EXPECT_GT(shoe->localPosition.z, 0.5f);
}

}  // namespace
}  // namespace kampus
