/*
 * Checks how body-shape weights and height change the pieces a character model shows. The tests
 * set a weight or a height on the male or female model, then measure single pieces through width()
 * and piece(), or the whole figure through verticalExtent(). Many limits are factors of a baseline
 * taken earlier from the same model, so the baseline has to be read before the shape is changed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/kit/KitFixture.h"

namespace kampus::kit {
namespace {

class BodyShapes : public test::KitFixture, public ::testing::Test {
protected:
    // Width (x size) of a shown piece; -1 when the piece is not shown.
    static float width(const CharacterModel& m, PartGroup g, const std::string& name) {
        // localScale is the piece's own size, without the scaling of its parents. -1 lies below
        // any real width, so a missing piece can be told from a thin one.
        GameObject* p = piece(m, g, name);
        return p ? p->localScale.x : -1;
    }
    // The lowest and highest point of everything the model shows, in world units.
    static std::pair<float, float> verticalExtent(const CharacterModel& m) {
        // The start values lie far outside any figure, so the first piece replaces both; a model
        // showing nothing returns them unchanged.
        float low = 1e9f, high = -1e9f;
        for (GameObject* p : shownPieces(m)) {
            const bool capsule = p->GetComponent<MeshRenderer>()->shape == MeshShape::Capsule;
            // With a y scale of 0.5 a capsule reaches 0.5 above and below its centre, the other
            // shapes, taken as one unit tall, 0.25. The y scale alone is used, so the sum holds
            // for upright pieces.
            const float half = capsule ? p->lossyScale().y : p->lossyScale().y / 2;  // the capsule mesh is 2 tall
            low = std::min(low, p->position().y - half);
            high = std::max(high, p->position().y + half);
        }
        return {low, high};
    }
};

struct SlotCase {
    BodyKind kind;
    int slot;
    float weight;
    float fat, muscles, thin, slimness, breast;  // expected read-backs
};

TEST_F(BodyShapes, SlotsMeanDifferentShapesPerBodyAndWeightsAreClamped) {
    const SlotCase cases[] = {
        {BodyKind::Male, BodyShape::Fat, 0.4f, 0.4f, 0, 0, 0, 0},
        {BodyKind::Male, BodyShape::Muscles, 0.7f, 0, 0.7f, 0, 0, 0},
        {BodyKind::Male, BodyShape::Thin, 0.3f, 0, 0, 0.3f, 0, 0},
        {BodyKind::Female, BodyShape::Fat, 0.4f, 0.4f, 0, 0, 0, 0},
        {BodyKind::Female, BodyShape::Slimness, 0.7f, 0, 0, 0, 0.7f, 0},
        {BodyKind::Female, BodyShape::BreastSize, 0.3f, 0, 0, 0, 0, 0.3f},
        {BodyKind::Male, BodyShape::Muscles, 1.5f, 0, 1, 0, 0, 0},
        {BodyKind::Female, BodyShape::BreastSize, -0.5f, 0, 0, 0, 0, 0},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.kind == BodyKind::Male ? "male" : "female") << " slot " << c.slot
                                        << " = " << c.weight);
        CharacterModel& m = c.kind == BodyKind::Male ? *male : *female;
        // The models are reused from case to case, so leftovers of an earlier weight are cleared
        // before the slot is set.
        for (int s = 0; s < 3; ++s) m.SetBodyShape(s, 0);
        // Weights are held between 0 and 1: the case with 1.5 must read back as 1 and the one with
        // -0.5 as 0.
        m.SetBodyShape(c.slot, c.weight);
        EXPECT_FLOAT_EQ(m.fat(), c.fat);
        EXPECT_FLOAT_EQ(m.muscles(), c.muscles);
        EXPECT_FLOAT_EQ(m.thin(), c.thin);
        EXPECT_FLOAT_EQ(m.slimness(), c.slimness);
        EXPECT_FLOAT_EQ(m.breastSize(), c.breast);
    }
    // The 1.5 case left the male with muscles at 1, so the slots are cleared again before 3 and
    // -1, just outside 0 to 2, are tried.
    for (int s = 0; s < 3; ++s) male->SetBodyShape(s, 0);
    male->SetBodyShape(3, 1);
    male->SetBodyShape(-1, 1);
    EXPECT_EQ(male->fat() + male->muscles() + male->thin(), 0) << "unknown slots are ignored";
}

TEST_F(BodyShapes, MaleFatMusclesAndThinChangeTheProportions) {
    const float chest = width(*male, PartGroup::Torso, "Chest"), waist = width(*male, PartGroup::Torso, "Waist");
    const float arm = width(*male, PartGroup::Arms, "Arm.R"), leg = width(*male, PartGroup::Legs, "Leg.R");
    const float shoulder = piece(*male, PartGroup::Arms, "Arm.R")->localPosition.x;

    // A shape goes back to 0 before the next is set, so the changes do not add up against the
    // widths measured above.
    male->SetBodyShape(BodyShape::Fat, 1);
    EXPECT_GT(width(*male, PartGroup::Torso, "Waist"), waist * 1.3f);
    EXPECT_GT(width(*male, PartGroup::Torso, "Chest"), chest);
    male->SetBodyShape(BodyShape::Fat, 0);

    male->SetBodyShape(BodyShape::Muscles, 1);
    EXPECT_GT(width(*male, PartGroup::Torso, "Chest"), chest * 1.15f) << "broader shoulders";
    EXPECT_GT(width(*male, PartGroup::Arms, "Arm.R"), arm * 1.4f);
    EXPECT_GT(piece(*male, PartGroup::Arms, "Arm.R")->localPosition.x, shoulder);
    male->SetBodyShape(BodyShape::Muscles, 0);

    male->SetBodyShape(BodyShape::Thin, 1);
    EXPECT_LT(width(*male, PartGroup::Torso, "Chest"), chest * 0.8f);
    EXPECT_LT(width(*male, PartGroup::Torso, "Waist"), waist * 0.8f);
    EXPECT_LT(width(*male, PartGroup::Legs, "Leg.R"), leg * 0.8f);
    EXPECT_EQ(width(*male, PartGroup::Torso, "Bust"), -1) << "the male body has no chest shape";
}

TEST_F(BodyShapes, FemaleSlimnessNarrowsTheWaistAndBreastAddsAChestShape) {
    const float chest = width(*female, PartGroup::Torso, "Chest"), waist = width(*female, PartGroup::Torso, "Waist");
    const float arm = width(*female, PartGroup::Arms, "Arm.R");

    female->SetBodyShape(BodyShape::Slimness, 1);
    EXPECT_LT(width(*female, PartGroup::Torso, "Waist"), waist * 0.75f);
    EXPECT_FLOAT_EQ(width(*female, PartGroup::Torso, "Chest"), chest);
    EXPECT_FLOAT_EQ(width(*female, PartGroup::Arms, "Arm.R"), arm) << "slot 1 is no muscle on this body";

    EXPECT_EQ(piece(*female, PartGroup::Torso, "Bust"), nullptr) << "no chest shape at weight 0";
    female->SetBodyShape(BodyShape::BreastSize, 0.5f);
    GameObject* bust = piece(*female, PartGroup::Torso, "Bust");
    ASSERT_NE(bust, nullptr);
    // Copied as a number before the weight changes. Doubling the weight must then deepen the piece
    // by more than half.
    const float half = bust->localScale.z;
    female->SetBodyShape(BodyShape::BreastSize, 1);
    EXPECT_GT(piece(*female, PartGroup::Torso, "Bust")->localScale.z, half * 1.5f);
    EXPECT_GT(bust->localPosition.z, 0) << "on the front of the body";
}

TEST_F(BodyShapes, ClothesStayOverTheBodyAtEveryShape) {
    for (CharacterModel* m : {male, female}) {
        // The two ends of the range, with the three slots set together, so the clothes have to
        // follow the combined shape as well.
        for (float w : {0.f, 1.f}) {
            for (int s = 0; s < 3; ++s) m->SetBodyShape(s, w);
            SCOPED_TRACE(testing::Message() << partGroupName(PartGroup::Shirt) << " at weight " << w);
            EXPECT_GT(width(*m, PartGroup::Shirt, "Front"), width(*m, PartGroup::Torso, "Chest"));
            EXPECT_GT(width(*m, PartGroup::Shirt, "Belly"), width(*m, PartGroup::Torso, "Waist"));
            EXPECT_GT(width(*m, PartGroup::Trousers, "Seat"), width(*m, PartGroup::Torso, "Hips"));
            EXPECT_GT(width(*m, PartGroup::Trousers, "PantLeg.L"), width(*m, PartGroup::Legs, "Leg.L"));
            EXPECT_GT(width(*m, PartGroup::Shoes, "Upper.R"), width(*m, PartGroup::Feet, "Foot.R"));
        }
    }
    // The loops leave the female at weight 1, where the bust piece exists; at 0 there would be
    // nothing to compare.
    EXPECT_GT(width(*female, PartGroup::Shirt, "BustCover"), width(*female, PartGroup::Torso, "Bust"));
}

TEST_F(BodyShapes, HeightScalesTheBodyFromTheFeet) {
    ASSERT_TRUE(male->SetElement(ClothingPart::Accessory, 2));  // a backpack shows which way is back
    const auto [low, high] = verticalExtent(*male);
    EXPECT_NEAR(low, 0, 0.01f) << "feet stand on the model's origin";
    EXPECT_NEAR(high, 1.8f, 0.06f);
    EXPECT_GT(piece(*male, PartGroup::Head, "Nose")->position().z, 0.1f) << "faces +z";
    EXPECT_LT(piece(*male, PartGroup::Accessory, "Pack")->position().z, -0.1f);

    for (float h : {1.f, -1.f, 0.5f}) {
        male->SetHeight(h);
        EXPECT_FLOAT_EQ(male->height(), h);
        const auto [l, t] = verticalExtent(*male);
        EXPECT_NEAR(l, 0, 0.01f) << h;
        // Height adds or takes 15 percent of the neutral size per unit, measured from feet that
        // stay at 0: about 1.8 becomes 2.07 at 1, 1.53 at -1 and 1.935 at 0.5.
        EXPECT_NEAR(t, high * (1 + 0.15f * h), 0.005f) << h;
    }
    male->SetHeight(4);
    EXPECT_FLOAT_EQ(male->height(), 1);
    EXPECT_EQ(female->height(), 0) << "each model has its own height";
}

}  // namespace
}  // namespace kampus::kit
