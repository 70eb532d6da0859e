#include "scenes/prefabs/DialogBoxPrefab.h"

#include "scenes/UiBuild.h"
#include "scenes/prefabs/PrefabStyle.h"

namespace kampus::scenes {
namespace {
constexpr int kDialogOrder = 50;  // over the world interface, under the feedback dialogs
}

DialogBox DialogBoxPrefab(Engine& engine, GameObject* mainUI) {
    auto& root = engine.CreateObject("DialogManager");
    root.AddComponent<ui::Canvas>().sortOrder = kDialogOrder;
    auto& manager = root.AddComponent<DialogManager>();
    manager.mainUI = mainUI;

    auto& box = MakePanel(root, "DialogUI", {0, -30, 1000, 190, ui::Anchor::Bottom}, style::kCard);
    manager.dialogUI = &box.gameObject();
    manager.tName = &MakeText(box.gameObject(), "Name", At(24, 14, 600, 32), "", 22);
    manager.tName->color = style::kInfo;
    manager.tDialog = &MakeText(box.gameObject(), "Dialog", At(24, 52, 952, 120), "", 19);

    // The choices belong to the box: they hide with it, so the tap that closes the box cannot also
    // press one. They sit just above the box's top edge.
    auto& yes = MakeButton(box.gameObject(), "ChoiceYes", {-90, -210, 160, 44, ui::Anchor::Bottom}, "Ya", style::kGood);
    auto& no = MakeButton(box.gameObject(), "ChoiceNo", {90, -210, 160, 44, ui::Anchor::Bottom}, "Tidak", style::kQuiet);
    manager.btn = {&yes.gameObject(), &no.gameObject()};
    // A choice is answered once: both hide before the scene's own handler of the choice runs.
    for (ui::Button* choice : {&yes, &no})
        choice->onClick.Subscribe([&manager] {
            for (GameObject* b : manager.btn) b->SetActive(false);
        }, manager.lifetime());
    no.onClick.Subscribe([&manager] { manager.ForceCloseDialog(); }, manager.lifetime());
    for (GameObject* b : manager.btn) b->SetActive(false);
    box.gameObject().SetActive(false);
    return {manager, yes, no};
}

}  // namespace kampus::scenes
