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
        engine.Frame(1.0 / 60);
    }
    GameObject& piece(kit::PartGroup group, const std::string& name) {
        return *model->partObject(group)->FindChild(name);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    test::TempDir dir;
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
    GameObject* shoe = model->partObject(kit::PartGroup::Shoes)->child(0).activeSelf()
                           ? &model->partObject(kit::PartGroup::Shoes)->child(0)
                           : nullptr;
    ASSERT_NE(shoe, nullptr);
    EXPECT_GT(shoe->localPosition.z, 0.5f);
}

// The emotes show on the body: each trigger plays its gesture for a moment and the body then goes
// back to what it was doing; other triggers (the jump) play none.
TEST_F(BodyPose, EmoteTriggersPlayTheirGestureForAMomentThenTheBodyStandsAgain) {
    using Limb = kit::CharacterModel::Limb;
    struct Case {
        const char* trigger;
        float seconds;
        Limb limb;
        float minForward, minOutward;  // at the gesture's middle
    };
    for (const Case& c : {Case{"Wave", PlayerBodyPose::kWaveSeconds, kit::CharacterModel::kRightArm, 0, 100},
                          Case{"Point", PlayerBodyPose::kPointSeconds, kit::CharacterModel::kRightArm, 70, -1},
                          Case{"Dance", PlayerBodyPose::kDanceSeconds, kit::CharacterModel::kLeftArm, -30, 80}}) {
        GameObject& hand = piece(kit::PartGroup::Arms, c.limb == kit::CharacterModel::kRightArm ? "Hand.R" : "Hand.L");
        const Vec3 rest = hand.localPosition;
        animator->SetTrigger(c.trigger);
        frames(int(c.seconds * 60 / 2));
        const auto& middle = model->limbAngles()[std::size_t(c.limb)];
        EXPECT_GE(middle.forward, c.minForward) << c.trigger;
        EXPECT_GE(middle.outward, c.minOutward) << c.trigger;
        EXPECT_GT(hand.localPosition.y - rest.y, 0.3f) << c.trigger << ": the hand is raised";
        frames(int(c.seconds * 60 / 2) + 10);
        EXPECT_NEAR(Vec3::distance(hand.localPosition, rest), 0, 1e-4) << c.trigger << ": back at rest";
    }
    animator->SetTrigger("Jump");
    frames(30);
    EXPECT_EQ(model->limbAngles()[kit::CharacterModel::kRightArm].outward, 0);
}

}  // namespace
}  // namespace kampus
