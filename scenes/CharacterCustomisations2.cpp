// "CharacterCustomisations2": the avatar screen. Two models stand on a lit stage; a column of
// controls on the left dresses the shown model through the kit, and the screen's manager keeps the
// avatar record in step and stores it.
#include <algorithm>
#include <iterator>
#include <string>

#include "core/AuthManager.h"
#include "entry/CharacterCustomisationManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/kit/CharacterModel.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiBuild.h"
#include "scenes/WorldBuild.h"

namespace kampus::scenes {
namespace {

using kit::CharacterModel;
using kit::ClothingPart;

// What one row of previous / next buttons selects.
enum class Choice { Head, Hair, Hat, Accessory, Shirt, Trousers, Shoes, Skin };

// One row of the column. Its position in kRows is also the index of its text in rowValues and the
// number its buttons pass to Step.
struct ChoiceRow {
    Choice choice;
    const char* label;
    bool hasNone;  // index 0 means "nothing worn"
};
constexpr ChoiceRow kRows[] = {
    {Choice::Head, "Head", false},   {Choice::Hair, "Hair", false},         {Choice::Hat, "Hat", true},
    {Choice::Accessory, "Accessory", true}, {Choice::Shirt, "Shirt", false}, {Choice::Trousers, "Trousers", false},
    {Choice::Shoes, "Shoes", false}, {Choice::Skin, "Skin", false},
};
constexpr int kRowCount = int(std::size(kRows));

// Meant for worn parts only: Head, Hair and Skin would end up as Shoes, so choiceCount,
// choiceIndex and select handle those three before calling it. A new Choice needs a case here if
// it is clothing, and one in each of those three functions if it is not.
ClothingPart clothingOf(Choice c) {
    switch (c) {
        case Choice::Hat: return ClothingPart::Hat;
        case Choice::Accessory: return ClothingPart::Accessory;
        case Choice::Shirt: return ClothingPart::TShirt;
        case Choice::Trousers: return ClothingPart::Pants;
        default: return ClothingPart::Shoes;
    }
}

int choiceCount(Choice c) {
    switch (c) {
        case Choice::Head: return CharacterModel::headCount();
        case Choice::Hair: return CharacterModel::hairCount();
        case Choice::Skin: return CharacterModel::skinCount();
        default: return CharacterModel::elementCount(clothingOf(c));
    }
}

int choiceIndex(const CharacterModel& m, Choice c) {
    switch (c) {
        case Choice::Head: return m.headIndex();
        case Choice::Hair: return m.hairIndex();
        case Choice::Skin: return m.skinIndex();
        default: return m.elementIndex(clothingOf(c));
    }
}

void select(CharacterModel& m, Choice c, int index) {
    switch (c) {
        case Choice::Head: m.SetHead(index); break;
        case Choice::Hair: m.SetHair(index); break;
        case Choice::Skin: m.SetSkin(index); break;
        default: m.SetElement(clothingOf(c), index); break;
    }
}

// The screen's selection controls: presses and slider moves act on the model being edited; the
// labels and sliders show that model, also right after the gender switch changed which one it is.
class AvatarControls : public Component {
public:
    CharacterCustomisationManager* manager = nullptr;
    ui::Text* rowValues[kRowCount] = {};
    ui::Slider* shapeSliders[3] = {};
    ui::Slider* heightSlider = nullptr;
    ui::Button* genderButton = nullptr;

    void Step(int row, int delta) {
        CharacterModel* model = manager ? manager->curent : nullptr;
        if (!model) return;
        const Choice c = kRows[row].choice;
        const int n = choiceCount(c);
        // Adding n before the remainder keeps it from going negative and makes the row wrap round:
        // with n = 5, Prev on 0 gives (0 - 1 + 5) % 5 = 4, and Next on 4 gives (4 + 1 + 5) % 5 =
        // 0.
        select(*model, c, (choiceIndex(*model, c) + delta + n) % n);
        // Needed here because Update refreshes only when the model itself changes, not when its
        // clothes do.
        refresh();
    }
    // No refresh follows, since the slider that was moved already shows the new value.
    void SetShape(int slot, float weight) {
        if (manager && manager->curent) manager->curent->SetBodyShape(slot, weight);
    }
    void SetHeight(float height) {
        if (manager && manager->curent) manager->curent->SetHeight(height);
    }

protected:
    // Watches the manager's current model every frame instead of being told of a switch. shown_
    // starts as null, so the first model also triggers a refresh; if the model becomes null, the
    // last labels stay.
    void Update() override {
        CharacterModel* model = manager ? manager->curent : nullptr;
        if (model != shown_) {
            shown_ = model;
            refresh();
        }
    }

private:
    void refresh() {
        if (!shown_) return;
        for (int r = 0; r < kRowCount; ++r) {
            const ChoiceRow& row = kRows[r];
            const int i = choiceIndex(*shown_, row.choice), n = choiceCount(row.choice);
            std::string text = std::string(row.label) + "  ";
            // On a row with "none" index 0 is not counted: with 5 entries, index 2 reads "2 / 4"
            // for Hat but "3 / 5" for Hair.
            if (row.hasNone)
                text += i == 0 ? "none" : std::to_string(i) + " / " + std::to_string(n - 1);
            else
                text += std::to_string(i + 1) + " / " + std::to_string(n);
            if (rowValues[r]) rowValues[r]->text = text;
        }
        const bool isMale = shown_->kind() == kit::BodyKind::Male;
        static constexpr const char* kMaleShapes[3] = {"Fat", "Muscle", "Thin"};
        static constexpr const char* kFemaleShapes[3] = {"Fat", "Slimness", "Breast"};
        // The same three slots stand for different shapes on the two bodies, so the labels change
        // with the model while the slot number passed to SetBodyShape stays.
        for (int s = 0; s < 3; ++s) {
            if (!shapeSliders[s]) continue;
            shapeSliders[s]->label = isMale ? kMaleShapes[s] : kFemaleShapes[s];
            // Set without the change event: showing the model's value must not write it back.
            shapeSliders[s]->value = shown_->bodyShape(s);
        }
        if (heightSlider) heightSlider->value = shown_->height();
        if (genderButton) genderButton->label = isMale ? "Gender: Male" : "Gender: Female";
    }
    CharacterModel* shown_ = nullptr;
};

// Plays the column's "BeginAnim" / "Back" triggers: slides the panel off to the left and back.
class SlideOnTrigger : public Component {
public:
    Animator* animator = nullptr;
    ui::Widget* panel = nullptr;
    // At -420 the column, 380 wide, ends at -40 and is wholly outside the left edge. buildColumn
    // overwrites shownX.
    float shownX = 0, hiddenX = -420;
    float speed = 2400;  // reference pixels per second

protected:
    void Update() override {
        if (!animator || !panel) return;
        // Triggers are handled in the order given, so if both arrive in one frame the later one
        // sets the target.
        for (const std::string& t : animator->ConsumeTriggers()) {
            if (t == "BeginAnim") target_ = hiddenX;
            if (t == "Back") target_ = shownX;
        }
        const float step = speed * float(engine().time().deltaTime);
        float& x = panel->rect.x;
        // Moves by at most one step and stops exactly on the target. The way from 20 to -420 is
        // 440 pixels, about 0.18 s at this speed, whatever the frame rate.
        x = x < target_ ? std::min(target_, x + step) : std::max(target_, x - step);
    }
    // Must run after buildColumn has stored the column's x in shownX; with the target left at 0,
    // the column would slide from 20 to 0 by itself.
    void Start() override { target_ = shownX; }

private:
    float target_ = 0;
};

// Ties the handler to the owner's lifetime. Pass the component that the handler captures by
// reference as the owner, so that the subscription is bound to the object it uses.
template <class Fn>
void onClick(ui::Button& b, Component& owner, Fn fn) {
    b.onClick.Subscribe(fn, owner.lifetime());
}

void buildStage(Engine& engine) {
    MakeCamera(engine, {0.9f, 1.05f, 2.9f}, {0.9f, 0.95f, 0});
    MakeSun(engine, 40, 160);
    MakeShape(engine, "Floor", MeshShape::Plane, {0, -0.1f, 0}, {30, 1, 30}, {0.16f, 0.19f, 0.26f, 1});
    MakeShape(engine, "Stage", MeshShape::Cylinder, {0, -0.05f, 0}, {2.4f, 0.1f, 2.4f}, {0.78f, 0.62f, 0.36f, 1});
    MakeShape(engine, "Backdrop", MeshShape::Box, {0, 3, -3}, {14, 6, 0.2f}, {0.2f, 0.33f, 0.5f, 1});
}

// The record a user gets before dressing anything: a student in the campus jacket and jeans.
protocol::PlayerAvatarData defaultAvatar() {
    protocol::PlayerAvatarData d;
    // Only the shirt departs from the record's own defaults.
    d.Shirt = 3;
    return d;
}

// Creates the controls and stores their addresses in AvatarControls, which fills in the labels and
// values once a model is shown; the texts given here are placeholders until then.
void buildColumn(GameObject& canvas, AvatarControls& controls, CharacterCustomisationManager& manager) {
    auto& column = MakePanel(canvas, "Controls", At(20, 20, 380, 610));
    MakeText(column.gameObject(), "Title", At(10, 10, 360, 34), "<b>Your avatar</b>", 24);
    // Rows are 40 apart from y = 56, so the eighth ends at 56 + 280 + 34 = 370, just above the
    // gender button at 384. A ninth would overlap that button, so everything below would have to
    // move down.
    for (int r = 0; r < kRowCount; ++r) {
        const float y = 56 + 40 * float(r);
        const std::string label = kRows[r].label;
        controls.rowValues[r] = &MakeText(column.gameObject(), label + " Value", At(10, y, 210, 34), label);
        // r is captured by value, so each button keeps its own row after the loop has moved on.
        onClick(MakeButton(column.gameObject(), label + " Prev", At(230, y, 64, 34), "<"), controls,
                [&controls, r] { controls.Step(r, -1); });
        onClick(MakeButton(column.gameObject(), label + " Next", At(302, y, 64, 34), ">"), controls,
                [&controls, r] { controls.Step(r, +1); });
    }
    auto& gender = MakeButton(column.gameObject(), "Gender Button", At(10, 384, 356, 36), "Gender: Male",
                              ui::Color::rgb(0x6b4fa3));
    // Goes to the manager, not to AvatarControls, whose Update then notices the other model and
    // relabels the column.
    OnClick(gender, manager, &CharacterCustomisationManager::NextPrevGender);
    controls.genderButton = &gender;
    for (int s = 0; s < 3; ++s) {
        auto& slider = MakeSlider(column.gameObject(), "Shape Slider " + std::to_string(s), At(10, 430 + 44 * float(s), 356, 36),
                                  "Fat", 0, 1, 0);
        slider.onValueChanged.Subscribe([&controls, s](float v) { controls.SetShape(s, v); }, controls.lifetime());
        controls.shapeSliders[s] = &slider;
    }
    auto& height = MakeSlider(column.gameObject(), "Height Slider", At(10, 562, 356, 36), "Height", -1, 1, 0);
    height.onValueChanged.Subscribe([&controls](float v) { controls.SetHeight(v); }, controls.lifetime());
    controls.heightSlider = &height;

    auto& animator = column.gameObject().AddComponent<Animator>();
    // The manager's list and the slide below share this one animator, so a trigger set through the
    // list is what moves the column.
    manager.animationUI.push_back(&animator);
    auto& slide = column.gameObject().AddComponent<SlideOnTrigger>();
    slide.animator = &animator;
    slide.panel = &column;
    // Taken from the panel, so a new position in At() above needs no second change here.
    slide.shownX = column.rect.x;
}

// Preview and Enter occupy the same place at (1060, 650), so they must not be shown together. Both
// are handed to the manager as objects it can switch, and the Enter group starts hidden.
void buildBottomBar(GameObject& canvas, CharacterCustomisationManager& manager) {
    OnClick(MakeButton(canvas, "Back Button", At(20, 650, 220, 50), "Back to menu", ui::Color::rgb(0x5a6272)), manager,
            &CharacterCustomisationManager::BackToMenu);
    auto& preview = MakeButton(canvas, "Preview Button", At(1060, 650, 200, 50), "Preview");
    OnClick(preview, manager, &CharacterCustomisationManager::ShowPreview);
    manager.PreviewButton.push_back(&preview.gameObject());

    // Entering and going back to editing are offered together once the preview is open.
    auto& enterGroup = MakePanel(canvas, "Enter Buttons", Fill(), ui::Color::rgb(0x000000, 0));
    // The group's panel fills the whole canvas; if it took input, it would cover the column and
    // the Back button while shown.
    enterGroup.blocksInput = false;
    OnClick(MakeButton(enterGroup.gameObject(), "Enter Button", At(1060, 650, 200, 50), "Enter campus",
                       ui::Color::rgb(0x2e8b57)),
            manager, &CharacterCustomisationManager::EnterKavaloka);
    OnClick(MakeButton(enterGroup.gameObject(), "Edit Button", At(840, 650, 200, 50), "Edit"), manager,
            &CharacterCustomisationManager::BackFromPreview);
    enterGroup.gameObject().SetActive(false);
    manager.EnterButton.push_back(&enterGroup.gameObject());
}

}  // namespace

void BuildCharacterCustomisations2(Engine& engine) {
    // The session service comes from the menu and survives; started on its own, the screen makes one
    // for a user who is not logged in.
    if (!AuthManager::instance) engine.CreateObject("AuthManager").AddComponent<AuthManager>().isGuest = true;

    buildStage(engine);
    auto& characters = engine.CreateObject("Characters");
    // The manager gets each body twice: as the object, and as the CharacterModel on it, through
    // which it is dressed.
    auto& maleObj = kit::BuildCharacter(characters, kit::BodyKind::Male, "Male");
    auto& femaleObj = kit::BuildCharacter(characters, kit::BodyKind::Female, "Female");

    auto& managerObj = engine.CreateObject("CharacterCustomisationManager");
    auto& manager = managerObj.AddComponent<CharacterCustomisationManager>();
    manager.data = defaultAvatar();
    manager.male = maleObj.GetComponent<CharacterModel>();
    manager.female = femaleObj.GetComponent<CharacterModel>();
    manager.maleObj = &maleObj;
    manager.femaleObj = &femaleObj;
    auto& controls = managerObj.AddComponent<AvatarControls>();
    // Until this is set, the steps and sliders do nothing, as each of them checks the manager
    // first.
    controls.manager = &manager;

    auto& canvas = MakeCanvas(engine.CreateObject("Canvas"), "Screen").gameObject();
    manager.nameTag = &MakeText(canvas, "Name Tag", At(560, 40, 520, 44), "", 30, ui::TextAlign::Center);
    manager.nameTag->richText = false;  // names are typed by users
    // Comes after the manager and the controls exist, because the handlers keep references to
    // both.
    buildColumn(canvas, controls, manager);
    buildBottomBar(canvas, manager);
}

}  // namespace kampus::scenes
