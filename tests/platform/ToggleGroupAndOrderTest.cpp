// A toggle group keeps at most one of its toggles on; a child moved behind its siblings is laid out
// last, and one moved to a place among them lands there.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Controls.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

// A card with three toggles, of which only A and B join the group; Loose is a sibling outside it.
// The children start in the order A, B, Loose, which the sibling tests rely on. The engine is
// declared before the references that are created from it.
struct ToggleGroupTest : ::testing::Test {
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    GameObject& card = engine.CreateObject("Card");
    ui::ToggleGroup& group = card.AddComponent<ui::ToggleGroup>();
    ui::Toggle& a = card.AddChild("A").AddComponent<ui::Toggle>();
    ui::Toggle& b = card.AddChild("B").AddComponent<ui::Toggle>();
    ui::Toggle& loose = card.AddChild("Loose").AddComponent<ui::Toggle>();
    ToggleGroupTest() {
        group.Add(a);
        group.Add(b);
        // The repeat must not add a second entry; the first test checks that the group holds two
        // toggles.
        group.Add(a);  // once only
    }
};

TEST_F(ToggleGroupTest, SwitchingOneOnSwitchesTheOthersOffAndTellsThem) {
    int bOff = 0;
    // Counts only the changes to off. Switching b on adds nothing, and switching a on then turns b
    // off through the group, which makes one.
    b.onValueChanged.Subscribe([&](bool on) { bOff += on ? 0 : 1; }, b.lifetime());
    EXPECT_EQ(group.toggles.size(), 2u);
    b.SetIsOn(true);
    loose.SetIsOn(true);
    a.SetIsOn(true);
    EXPECT_TRUE(a.isOn);
    EXPECT_FALSE(b.isOn);
    EXPECT_EQ(bOff, 1);
    EXPECT_TRUE(loose.isOn) << "a toggle outside the group is left alone";
    a.SetIsOn(false);
    EXPECT_FALSE(a.isOn || b.isOn) << "a group may have none on";
    b.SetIsOn(true);
    group.SetAllTogglesOff();
    EXPECT_FALSE(a.isOn || b.isOn);
}

TEST_F(ToggleGroupTest, LastSiblingGoesToTheEndOfItsParentsChildren) {
    card.child(0).SetAsLastSibling();
    ASSERT_EQ(card.childCount(), 3u);
    EXPECT_EQ(card.child(0).name, "B");
    EXPECT_EQ(card.child(1).name, "Loose");
    EXPECT_EQ(card.child(2).name, "A");
    // Moving the child that is already last changes nothing.
    card.child(2).SetAsLastSibling();
    EXPECT_EQ(card.child(2).name, "A");
}

TEST_F(ToggleGroupTest, SiblingIndexMovesAChildToThatPlace) {
    struct Case {
        const char* move;
        std::size_t to;
        const char* order;
    };
    // The cases share one card, so each starts from the order the one before it left. The index
    // counts places after the child has been taken out: A moved to 2 goes behind B and Loose, and
    // the repeated Loose to 1 leaves the order as it is.
    const Case cases[] = {
        {"A", 2, "B Loose A"}, {"A", 0, "A B Loose"}, {"Loose", 1, "A Loose B"},
        {"Loose", 1, "A Loose B"}, {"A", 99, "Loose B A"},  // past the end: the last place
    };
    for (const Case& c : cases) {
        card.FindChild(c.move)->SetSiblingIndex(c.to);
        std::string order;
        for (const auto& child : card.children()) order += (order.empty() ? "" : " ") + child->name;
        EXPECT_EQ(order, c.order) << c.move << " to " << c.to;
    }
}

}  // namespace
}  // namespace kampus
