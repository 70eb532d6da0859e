/*
 * Checks the selectable parts of the character models through one table: a row holds function
 * pointers to count, select and read back a part, and two tests walk the rows for both models.
 * look() turns a part group into a text, so looks can be compared and gathered in sets. Skin and
 * the object tree have tests of their own.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/kit/KitFixture.h"

namespace kampus::kit {
namespace {

// One selectable part: how many choices the kit must offer, and how to select and read it back.
struct Selector {
    const char* name;
    PartGroup group;
    int minimum;
    // True for hat and accessory, where index 0 must show nothing; in the other rows index 0
    // already shows something.
    bool indexZeroIsNone;
    int (*count)();
    bool (*select)(CharacterModel&, int);
    int (*selected)(const CharacterModel&);
};

// P is a template parameter because a lambda converts to a plain function pointer only when it
// captures nothing; a part passed as an argument would have to be captured.
template <ClothingPart P>
constexpr Selector clothing(const char* name, PartGroup group, int minimum, bool none) {
    return {name,
            group,
            minimum,
            none,
            [] { return CharacterModel::elementCount(P); },
            [](CharacterModel& m, int i) { return m.SetElement(P, i); },
            [](const CharacterModel& m) { return m.elementIndex(P); }};
}

// A new row is picked up by both table tests. Skin does not fit here: it recolours several groups
// at once, while the table demands that the other groups keep their look.
const Selector kSelectors[] = {
    {"head", PartGroup::Head, 3, false, &CharacterModel::headCount,
     [](CharacterModel& m, int i) { return m.SetHead(i); }, [](const CharacterModel& m) { return m.headIndex(); }},
    {"hair", PartGroup::Hair, 6, false, &CharacterModel::hairCount,
     [](CharacterModel& m, int i) { return m.SetHair(i); }, [](const CharacterModel& m) { return m.hairIndex(); }},
    clothing<ClothingPart::Hat>("hat", PartGroup::Hat, 4, true),
    clothing<ClothingPart::Accessory>("accessory", PartGroup::Accessory, 3, true),
    clothing<ClothingPart::TShirt>("shirt", PartGroup::Shirt, 6, false),
    // Index 3 is the non-player characters' fixed outfit, so trousers and shoes need four.
    clothing<ClothingPart::Pants>("trousers", PartGroup::Trousers, 4, false),
    clothing<ClothingPart::Shoes>("shoes", PartGroup::Shoes, 4, false),
};

class CharacterSelection : public test::KitFixture, public ::testing::Test {};

TEST_F(CharacterSelection, SelectionsReadBackAndUnknownIndexesAreRefused) {
    for (const Selector& s : kSelectors) {
        SCOPED_TRACE(s.name);
        const int n = s.count();
        EXPECT_GE(n, s.minimum);
        for (CharacterModel* m : {male, female}) {
            EXPECT_EQ(s.selected(*m), 0) << "a new model wears index 0";
            // The last index, not 0, is worn while bad ones are tried, so a refusal that fell back
            // to the default would show. With 6 choices the refused values are -1, 6 and 13.
            ASSERT_TRUE(s.select(*m, n - 1));
            EXPECT_EQ(s.selected(*m), n - 1);
            const std::string shown = look(*m, s.group);
            for (int bad : {-1, n, n + 7}) {
                EXPECT_FALSE(s.select(*m, bad)) << bad;
                EXPECT_EQ(s.selected(*m), n - 1) << bad;
                EXPECT_EQ(look(*m, s.group), shown) << "a refused index changes nothing";
            }
        }
    }
}

TEST_F(CharacterSelection, EveryChoiceLooksDifferentAndTouchesOnlyItsPart) {
    for (const Selector& s : kSelectors) {
        SCOPED_TRACE(s.name);
        for (CharacterModel* m : {male, female}) {
            std::map<PartGroup, std::string> others;
            // Recorded before the first choice and compared after the last, to catch a selector
            // that reaches into another group.
            for (int g = 0; g < kPartGroupCount; ++g)
                if (PartGroup(g) != s.group) others[PartGroup(g)] = look(*m, PartGroup(g));

            std::set<std::string> looks;
            for (int i = 0; i < s.count(); ++i) {
                ASSERT_TRUE(s.select(*m, i));
                const std::string shown = look(*m, s.group);
                if (s.indexZeroIsNone && i == 0)
                    EXPECT_EQ(shown, "") << "index 0 wears nothing";
                else
                    EXPECT_NE(shown, "") << i;
                // insert().second is false for a look already in the set; the empty look of index
                // 0 counts too, so a second empty choice fails.
                EXPECT_TRUE(looks.insert(shown).second) << "choice " << i << " repeats another: " << shown;
            }
            for (auto& [group, before] : others) EXPECT_EQ(look(*m, group), before) << partGroupName(group);
            s.select(*m, 0);
        }
    }
}

TEST_F(CharacterSelection, SkinRecoloursTheBodyButNotTheClothes) {
    ASSERT_GE(CharacterModel::skinCount(), 4);
    const std::string shirt = look(*male, PartGroup::Shirt);
    std::set<std::string> colours;
    for (int i = 0; i < CharacterModel::skinCount(); ++i) {
        ASSERT_TRUE(male->SetSkin(i));
        EXPECT_EQ(male->skinIndex(), i);
        const RGBA chest = piece(*male, PartGroup::Torso, "Chest")->GetComponent<MeshRenderer>()->color;
        const RGBA hand = piece(*male, PartGroup::Arms, "Hand.L")->GetComponent<MeshRenderer>()->color;
        EXPECT_EQ(chest, hand) << "one skin for the whole body";
        // Red, green and blue make the key; as many keys as skins means that no two share a
        // colour.
        colours.insert(std::to_string(chest.r) + "," + std::to_string(chest.g) + "," + std::to_string(chest.b));
        EXPECT_EQ(look(*male, PartGroup::Shirt), shirt);
    }
    EXPECT_EQ(int(colours.size()), CharacterModel::skinCount());
    EXPECT_FALSE(male->SetSkin(CharacterModel::skinCount()));
    EXPECT_FALSE(male->SetSkin(-1));
    EXPECT_EQ(male->skinIndex(), CharacterModel::skinCount() - 1);
}

TEST_F(CharacterSelection, PartsHangUnderTheirNamedGroups) {
    GameObject* body = male->bodyObject();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->parent(), &male->gameObject());
    EXPECT_EQ(male->gameObject().name, "Male");
    for (int g = 0; g < kPartGroupCount; ++g) {
        const auto group = PartGroup(g);
        ASSERT_NE(male->partObject(group), nullptr);
        // The enum and the name must lead to the same object, so a group object's name cannot
        // change on its own.
        EXPECT_EQ(male->partObject(group), body->FindChild(partGroupName(group)));
    }
    // A mirrored piece appears on both sides of the body.
    GameObject* right = piece(*male, PartGroup::Arms, "Arm.R");
    GameObject* left = piece(*male, PartGroup::Arms, "Arm.L");
    ASSERT_TRUE(right && left);
    EXPECT_GT(right->localPosition.x, 0);
    // Mirroring flips the sign of x: a right arm at 0.2 needs its left one at -0.2.
    EXPECT_FLOAT_EQ(left->localPosition.x, -right->localPosition.x);
}

}  // namespace
}  // namespace kampus::kit
