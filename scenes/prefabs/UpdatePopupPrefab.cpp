/*
 * Builds the update window on a canvas of its own and gives the UpdateChecker its pop-up, button
 * and message. The button gets no click handler here; the checker receives it instead.
 */
#include "scenes/prefabs/UpdatePopupPrefab.h"

#include "core/Settings.h"
#include "scenes/UiBuild.h"
#include "scenes/prefabs/PrefabStyle.h"

namespace kampus::scenes {

UpdatePopup UpdatePopupPrefab(Engine& engine, int sortOrder) {
    auto& root = engine.CreateObject("UpdateChecker");
    auto& canvas = MakeCanvas(root, "UpdateCanvas", sortOrder).gameObject();
    auto& checker = root.AddComponent<UpdateChecker>();

    auto& backdrop = MakePanel(canvas, "UpdatePopup", Fill(), style::kDim);
    backdrop.modal = true;
    auto& card = MakePanel(backdrop.gameObject(), "Card", Centered(0, 0, 460, 250), style::kCard).gameObject();
    MakeText(card, "Title", Centered(0, -80, 420, 40), "<b>Pembaruan tersedia</b>", 26, ui::TextAlign::Center);
    // The text is read from the settings once, while building; a later change of the setting does
    // not reach it by itself.
    auto& message = MakeText(card, "UpdateMessage", Centered(0, -10, 420, 90),
                             Settings::get().text("update_message", kDefaultUpdateMessage), 19, ui::TextAlign::Center);
    auto& button = MakeButton(card, "UpdateButton", Centered(0, 80, 200, 44), "Perbarui", style::kGood);

    checker.updatePopup = &backdrop.gameObject();
    checker.updateButton = &button;
    checker.updateMessage = &message;
    // The backdrop alone is hidden, together with the card inside it. The root stays active, so
    // the checker on it is not switched off with its window.
    backdrop.gameObject().SetActive(false);
    return {checker, backdrop.gameObject(), button, message};
}

}  // namespace kampus::scenes
