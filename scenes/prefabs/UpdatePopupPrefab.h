// The update check of the main menu: a modal pop-up, hidden until a newer build is published, with
// the deployment's message and a button that opens the download link. It has no close button: an
// outdated build is asked to update before anything else.
#pragma once

#include "core/ProductionChecker.h"
#include "core/UpdateChecker.h"
#include "platform/engine/Engine.h"

namespace kampus::scenes {

// The message unless the settings give "update_message".
inline constexpr const char* kDefaultUpdateMessage =
    "Versi baru Kampus Virtual sudah tersedia.<br>Perbarui aplikasi untuk melanjutkan.";

struct UpdatePopup {
    UpdateChecker& checker;
    GameObject& popup;
    ui::Button& button;
    ui::Text& message;
};

// The root "UpdateChecker" (its canvas drawn with `sortOrder`) and the hidden "UpdatePopup" under it.
UpdatePopup UpdatePopupPrefab(Engine& engine, int sortOrder);

}  // namespace kampus::scenes
