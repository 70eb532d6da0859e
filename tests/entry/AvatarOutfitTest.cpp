/*
 * Checks two ways of dressing a character by index. SetCustomAvatar reads its numbers when it
 * starts, on the first engine frame, and puts them on a kit model; CharacterCustomisations keeps
 * one index per group and shows the matching child object under the current body. Their fields are
 * plain data, so a test sets them first and then triggers the work: engine.Frame(0) for the
 * former, Aply() or a next or pref call for the latter. Both are also given indexes that do not
 * exist, and each has its own fallback.
 */
#include <gtest/gtest.h>

#include <array>

#include "entry/CharacterCustomisations.h"
#include "entry/SetCustomAvatar.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

using kit::ClothingPart;

struct Outfit {
    int hat, acce, tsirt, pants, shoe;
    std::array<int, 5> expected;  // hat, accessory, shirt, trousers, shoes worn afterwards
};

TEST(SetCustomAvatarTest, DressesTheModelOnceWhenItStarts) {
    const Outfit cases[] = {
        {0, 1, 3, 3, 3, {0, 1, 3, 3, 3}},    // the defaults
        {2, 3, 1, 0, 2, {2, 3, 1, 0, 2}},
        {99, -1, 2, 1, 1, {0, 0, 2, 1, 1}},  // a hat and an accessory the kit lacks leave those bare
        {1, 1, 99, 2, 2, {1, 1, 0, 2, 2}},   // an unknown shirt does not stop the rest
    };
    for (const Outfit& c : cases) {
        SCOPED_TRACE(testing::Message() << "hat " << c.hat << " acce " << c.acce << " tsirt " << c.tsirt);
        test::TempDir dir;
        // Each case gets its own engine and component, because the dressing happens at the start
        // of the component.
        Engine engine{test::testConfig(dir)};
        auto& npc = engine.CreateObject("Dosen NPC");
        auto* model = kit::BuildCharacter(npc, kit::BodyKind::Male, "Body").GetComponent<kit::CharacterModel>();
        auto& outfit = npc.AddComponent<SetCustomAvatar>();
        EXPECT_EQ(outfit.acce, 1);
        // Set before the first frame, as that is when the component starts and reads them.
        outfit.curent = model;
        outfit.hat = c.hat, outfit.acce = c.acce, outfit.tsirt = c.tsirt, outfit.pants = c.pants, outfit.shoe = c.shoe;
        engine.Frame(0);
        // Head and hair are not among the outfit's numbers; both come out as 2 whatever the case.
        EXPECT_EQ(model->headIndex(), 2);
        EXPECT_EQ(model->hairIndex(), 2);
        EXPECT_EQ(model->elementIndex(ClothingPart::Hat), c.expected[0]);
        EXPECT_EQ(model->elementIndex(ClothingPart::Accessory), c.expected[1]);
        EXPECT_EQ(model->elementIndex(ClothingPart::TShirt), c.expected[2]);
        EXPECT_EQ(model->elementIndex(ClothingPart::Pants), c.expected[3]);
        EXPECT_EQ(model->elementIndex(ClothingPart::Shoes), c.expected[4]);
    }
}

TEST(SetCustomAvatarTest, WithoutAModelItOnlyLogs) {
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    Log::Capture log;
    engine.CreateObject("Penjaga").AddComponent<SetCustomAvatar>();
    engine.Frame(0);
    EXPECT_TRUE(log.contains("has no model"));
}

// Two bodies; each group has a parent per body whose children are the variants (the female body has
// fewer hair styles, so a male index can be out of range after the switch).
class OutfitSwitcher : public ::testing::Test {
protected:
    OutfitSwitcher() {
        auto& root = engine.CreateObject("Avatar");
        s = &root.AddComponent<CharacterCustomisations>();
        s->MaleBase = &root.AddChild("MaleBase");
        s->FemaleBase = &root.AddChild("FemaleBase");
        // Counts are {male, female}: three hair styles against two, but two trousers against
        // three. The unequal pairs let a test tell whose count a wrap-around uses.
        const std::pair<std::vector<GameObject*>*, std::array<int, 2>> groups[] = {
            {&s->HairBase, {3, 2}}, {&s->ShirtBase, {2, 2}}, {&s->PantBase, {2, 3}},
            {&s->ShoeBase, {2, 2}}, {&s->AccesoriesBase, {3, 3}},
        };
        for (auto& [group, counts] : groups)
            for (int body = 0; body < 2; ++body) {
                // The male parent is added first, so index 0 of a group is male and index 1
                // female, the order shownIn() relies on.
                GameObject& parent = (body == 0 ? s->MaleBase : s->FemaleBase)->AddChild("Parts");
                for (int i = 0; i < counts[std::size_t(body)]; ++i) parent.AddChild("Variant " + std::to_string(i));
                group->push_back(&parent);
            }
        engine.Frame(0);
    }
    // The indexes of the shown children of the current body's parent of a group.
    std::vector<int> shownIn(const std::vector<GameObject*>& group) const {
        // Collecting all shown indexes, not just the first, lets a comparison with one value also
        // catch a second variant left on. activeSelf() reads the child's own flag, so a hidden
        // body does not blank the result.
        std::vector<int> out;
        GameObject* parent = group[s->Gender == 0 ? 0 : 1];
        for (std::size_t i = 0; i < parent->childCount(); ++i)
            if (parent->child(i).activeSelf()) out.push_back(int(i));
        return out;
    }

    // dir comes before engine because the engine's configuration is built from it; on teardown the
    // engine goes first.
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    CharacterCustomisations* s = nullptr;
};

TEST_F(OutfitSwitcher, ShowsExactlyTheChosenVariants) {
    s->hair = 2, s->shirt = 1, s->pant = 0, s->shoe = 1, s->accesories = 2;
    s->Aply();
    EXPECT_TRUE(s->MaleBase->activeSelf());
    EXPECT_FALSE(s->FemaleBase->activeSelf());
    EXPECT_EQ(shownIn(s->HairBase), std::vector<int>{2});
    EXPECT_EQ(shownIn(s->ShirtBase), std::vector<int>{1});
    EXPECT_EQ(shownIn(s->PantBase), std::vector<int>{0});
    EXPECT_EQ(shownIn(s->ShoeBase), std::vector<int>{1});
    EXPECT_EQ(shownIn(s->AccesoriesBase), std::vector<int>{2});
}

TEST_F(OutfitSwitcher, NextAndPreviousWrapAroundTheCurrentBodysVariants) {
    // With three male styles hair goes 0, 1, 2 and then 0 again, and a step back from 0 lands on
    // 2.
    s->nextHair();
    s->nextHair();
    EXPECT_EQ(s->hair, 2);
    s->nextHair();
    EXPECT_EQ(s->hair, 0) << "past the last male hair";
    s->prefHair();
    EXPECT_EQ(s->hair, 2);
    EXPECT_EQ(shownIn(s->HairBase), std::vector<int>{2});

    s->nextGender();
    EXPECT_EQ(s->Gender, 1);
    // Stepping back from 0 gives 2 with the female count of three; the male count of two would
    // give 1.
    s->pant = 0;
    s->prefPant();
    EXPECT_EQ(s->pant, 2) << "the female body has three trousers";
    s->prefAccesories();
    EXPECT_EQ(s->accesories, 2);
    s->nextShoe();
    s->nextShoe();
    EXPECT_EQ(s->shoe, 0);
}

TEST_F(OutfitSwitcher, GenderCyclesBetweenTheTwoBodies) {
    s->nextGender();
    EXPECT_EQ(s->Gender, 1);
    EXPECT_TRUE(s->FemaleBase->activeSelf());
    EXPECT_FALSE(s->MaleBase->activeSelf());
    s->nextGender();
    EXPECT_EQ(s->Gender, 0);
    // With only two bodies, a step back from 0 wraps to 1, the same switch as a step forward.
    s->prefGender();
    EXPECT_EQ(s->Gender, 1);
    s->prefGender();
    EXPECT_EQ(s->Gender, 0);
    EXPECT_TRUE(s->MaleBase->activeSelf());
}

TEST_F(OutfitSwitcher, AnIndexTheBodyLacksFallsBackToTheFirstVariants) {
    s->hair = 2, s->shirt = 1, s->accesories = 1;
    s->Aply();
    s->nextGender();  // the female body has only two hair styles
    EXPECT_EQ(s->hair, 2) << "the index itself is kept";
    EXPECT_EQ(shownIn(s->HairBase), std::vector<int>{0});
    // Shirt 1 exists on the female body too, yet 0 is shown: one index out of range resets what is
    // displayed for the whole outfit, not just for its own group.
    EXPECT_EQ(shownIn(s->ShirtBase), std::vector<int>{0});
    EXPECT_EQ(shownIn(s->PantBase), std::vector<int>{0});
    EXPECT_EQ(shownIn(s->ShoeBase), std::vector<int>{0});
    EXPECT_EQ(shownIn(s->AccesoriesBase), std::vector<int>{}) << "no accessory in the fallback";
}

}  // namespace
}  // namespace kampus
