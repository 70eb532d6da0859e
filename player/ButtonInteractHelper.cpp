#include "player/ButtonInteractHelper.h"

#include "platform/ui/Button.h"
#include "player/PlayerRaycast.h"

namespace kampus {

// The helper is added to whatever object the scene made the use button; a button there is pressed
// through it.
void ButtonInteractHelper::Awake() {
    if (auto* button = gameObject().GetComponent<ui::Button>())
        button->onClick.Subscribe([this] { Interact(); }, lifetime());
}

void ButtonInteractHelper::SetPlayer(PlayerRaycast& player) {
    Player = &player;
    playerAlive_ = player.lifetime();
}

void ButtonInteractHelper::Interact() {
    if (Player && !playerAlive_.expired()) Player->BtnInteract();
}

}  // namespace kampus
