/*
 * Runs the avatar scene from its own builder and drives it as a user would, through widgets found
 * by object name. The fixture loads the scene without a login and runs one frame. Tests then click
 * buttons or move sliders, run a frame so that the record and the shown texts follow the model,
 * and compare all three. The two scenes this screen leaves for are replaced by stubs, so leaving
 * ends in a scene with just a marker object.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/AuthManager.h"
#include "entry/CharacterCustomisationManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Controls.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "scenes/SceneBuilders.h"
#include "tests/entry/AvatarScreenFixture.h"

namespace kampus {
namespace {

namespace BodyShape = kit::BodyShape;
using kit::CharacterModel;

constexpr double kFrame = 1.0 / 60;

// The scene "CharacterCustomisations2" started on its own, as a guest named "Guest 12".
class AvatarScene : public ::testing::Test {
protected:
    AvatarScene() {
        SceneRegistry::add("CharacterCustomisations2", scenes::BuildCharacterCustomisations2);
        // The name goes into the store before the scene loads, so the name tag can show it after
        // the first frame.
        engine.prefs().SetString("player_name", "Guest 12");
        engine.scenes().LoadSceneNow("CharacterCustomisations2");
        engine.Frame(kFrame);
        // Taken once from the scene loaded here and not renewed when a test loads the scene again.
        // It is null if the scene has no manager, which the first test checks.
        manager = engine.FindObjectOfType<CharacterCustomisationManager>();
    }

    // A widget by object name, shown or not (a missing one fails the test).
    template <class W>
    W& widget(const std::string& name) {
        // Looks at the first object of that name under each root. If it has no W, the search goes
        // on with the next root. Throwing at the end lets the function return a reference, and the
        // test framework reports the exception as a failure.
        for (auto& root : engine.roots())
            if (GameObject* o = root->FindDescendant(name))
                if (auto* w = o->GetComponent<W>()) return *w;
        throw std::runtime_error("the screen has no widget " + name);
    }
    // The result tells whether the button took the click: "Enter Button" gives false outside the
    // preview.
    bool click(const std::string& button) { return widget<ui::Button>(button).Click(); }
    const std::string& shown(const std::string& text) { return widget<ui::Text>(text).text; }
    // Slots are shared by both bodies: 0 is Fat, 1 is Muscle or Slimness, 2 is Thin or Breast,
    // depending on the gender shown.
    ui::Slider& slider(int slot) { return widget<ui::Slider>("Shape Slider " + std::to_string(slot)); }

    // The order matters: the engine's configuration is made from dir, and the stubs are registered
    // before the constructor body loads the scene. Destruction runs backwards, so the real
    // builders are restored while the engine still exists.
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    test::StubScene loader{"LoaderScene"};
    test::StubScene menu{"Menu Utama"};
    CharacterCustomisationManager* manager = nullptr;
};

TEST_F(AvatarScene, StandsAloneAsAGuestOnALitStage) {
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(AuthManager::instance);
    EXPECT_TRUE(AuthManager::instance->isGuest) << "started alone, nobody is logged in";
    EXPECT_NE(engine.FindObjectOfType<Camera>(), nullptr);
    EXPECT_NE(engine.FindObjectOfType<Light>(), nullptr);
    EXPECT_EQ(manager->curent, manager->male);
    EXPECT_TRUE(manager->maleObj->activeSelf());
    EXPECT_FALSE(manager->femaleObj->activeSelf());
    // Compares the record with the model instead of a fixed number, so the test holds whatever
    // shirt the scene starts with.
    EXPECT_EQ(manager->data.Shirt, manager->male->elementIndex(kit::ClothingPart::TShirt));
    EXPECT_EQ(shown("Name Tag"), "Guest 12");
    // The screen counts from 1 while the model's index starts at 0, so hair index 0 reads "1". A
    // hat at index 0 reads "none" instead.
    EXPECT_EQ(shown("Hair Value"), "Hair  1 / " + std::to_string(CharacterModel::hairCount()));
    EXPECT_EQ(shown("Hat Value"), "Hat  none");
}

TEST_F(AvatarScene, TheNameTagShowsTheNameAsTyped) {
    const std::string typed = "<b>Tamu</b><br><color=red>Merah</color>";
    engine.prefs().SetString("player_name", typed);
    // The fixture has already loaded the scene with "Guest 12", so it is loaded again to start
    // with the new name.
    engine.scenes().LoadSceneNow("CharacterCustomisations2");
    engine.Frame(kFrame);
    // Compares what a reader sees, so the tags in the name must appear as characters and neither
    // colour the text nor break the line.
    EXPECT_EQ(ui::shownText(widget<ui::Text>("Name Tag")), typed);
}

TEST_F(AvatarScene, ControlsDressTheShownModelAndTheRecordFollows) {
    CharacterModel& male = *manager->male;
    ASSERT_TRUE(click("Hair Next"));
    EXPECT_EQ(male.hairIndex(), 1);
    ASSERT_TRUE(click("Hat Prev"));
    EXPECT_EQ(male.elementIndex(kit::ClothingPart::Hat), CharacterModel::elementCount(kit::ClothingPart::Hat) - 1)
        << "previous from the first wraps to the last";
    ASSERT_TRUE(click("Skin Next"));
    slider(BodyShape::Muscles).SetValue(0.8f);
    widget<ui::Slider>("Height Slider").SetValue(-0.5f);
    // The controls change the model. This frame brings the record and the value texts up to date
    // before they are compared.
    engine.Frame(kFrame);

    EXPECT_EQ(manager->data.Hair, 1);
    EXPECT_EQ(manager->data.Hat, CharacterModel::elementCount(kit::ClothingPart::Hat) - 1);
    EXPECT_EQ(manager->data.SkinColor, 1);
    EXPECT_FLOAT_EQ(manager->data.Muscle, 0.8f);
    EXPECT_FLOAT_EQ(manager->data.Height, -0.5f);
    EXPECT_EQ(shown("Hair Value"), "Hair  2 / " + std::to_string(CharacterModel::hairCount()));
    EXPECT_EQ(manager->female->hairIndex(), 0) << "the hidden model is not touched";
}

TEST_F(AvatarScene, ShapeSlidersFollowTheGenderAndShowThatModelsValues) {
    // Gives slot 1 a value on the male model first. If the shared slider carried it over, the
    // female slimness below would read 0.8 instead of 0.
    slider(BodyShape::Muscles).SetValue(0.8f);
    EXPECT_EQ(slider(1).label, "Muscle");

    ASSERT_TRUE(click("Gender Button"));
    engine.Frame(kFrame);
    EXPECT_EQ(widget<ui::Button>("Gender Button").label, "Gender: Female");
    EXPECT_EQ(slider(0).label, "Fat");
    EXPECT_EQ(slider(1).label, "Slimness");
    EXPECT_EQ(slider(2).label, "Breast");
    EXPECT_EQ(slider(1).value, 0) << "the female model's own slimness";
    slider(BodyShape::BreastSize).SetValue(0.6f);
    EXPECT_FLOAT_EQ(manager->female->breastSize(), 0.6f);
    // The Breast slider is the same widget as the male Thin slider, so moving it to 0.6 must leave
    // the male model's thin at 0.
    EXPECT_EQ(manager->male->thin(), 0);

    ASSERT_TRUE(click("Gender Button"));
    engine.Frame(kFrame);
    EXPECT_EQ(slider(1).label, "Muscle");
    EXPECT_EQ(slider(2).label, "Thin");
    EXPECT_FLOAT_EQ(slider(1).value, 0.8f);
    EXPECT_EQ(slider(2).value, 0);
    EXPECT_FLOAT_EQ(manager->male->muscles(), 0.8f) << "showing a value does not write it back";
}

TEST_F(AvatarScene, PreviewSlidesTheControlsAwayThenEnterGoesThroughTheLoader) {
    auto& column = widget<ui::Panel>("Controls");
    const float shownX = column.rect.x;
    EXPECT_FALSE(click("Enter Button")) << "entering is offered only in the preview";

    ASSERT_TRUE(click("Preview Button"));
    // Half a second is enough for the slide to finish. The column is off screen once its right
    // edge, x plus width, is below 0.
    engine.Advance(0.5);
    EXPECT_LT(column.rect.x + column.rect.w, 0) << "the controls left the screen";
    EXPECT_FALSE(click("Preview Button"));
    ASSERT_TRUE(click("Edit Button"));
    engine.Advance(0.5);
    // Compared exactly: the way back must end on the starting position, or the column would drift
    // with each preview.
    EXPECT_EQ(column.rect.x, shownX);

    ASSERT_TRUE(click("Preview Button"));
    // Clicked without waiting for the slide, so entering is offered as soon as the preview begins.
    ASSERT_TRUE(click("Enter Button"));
    EXPECT_EQ(engine.prefs().GetString("targetScene"), "Buanamain");
    // The scene runs as a guest, so entering writes the same text under both keys.
    EXPECT_EQ(engine.prefs().GetString("PlayerAvatarDataGuest"), engine.prefs().GetString("PlayerAvatarData"));
    // The change of scene shows after the next frame. The loader becomes active first, and
    // targetScene holds the name of the place to go on to.
    engine.Frame(kFrame);
    EXPECT_EQ(engine.scenes().activeSceneName(), "LoaderScene");
}

TEST_F(AvatarScene, BackGoesToTheMenu) {
    ASSERT_TRUE(click("Back Button"));
    engine.Frame(kFrame);
    // The mark is kept in the preferences and so outlives this scene.
    EXPECT_EQ(engine.prefs().GetInt("avatomenu", 0), 1);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Menu Utama");
}

}  // namespace
}  // namespace kampus
