#include "player/PlayerRaycast.h"

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "player/ButtonInteractHelper.h"
#include "player/IInteractable.h"

namespace kampus {

// The server's copy never looks at anything. It stays switched off rather than removed: the
// networking layer keeps the player's behaviours listed for as long as the object lives.
void PlayerRaycast::OnStartServer() { SetEnabled(false); }

void PlayerRaycast::OnStartClient() {
    SetEnabled(IsOwner());
    if (IsOwner()) registerAsLocalPlayer();
}

void PlayerRaycast::registerAsLocalPlayer() {
    GameManager* game = GameManager::_instace.of(engine());
    if (!game) return;
    takeSceneParts();
    if (ButtnInteract) {
        auto* helper = ButtnInteract->GetComponent<ButtonInteractHelper>();
        if (!helper) helper = &ButtnInteract->AddComponent<ButtonInteractHelper>();
        helper->SetPlayer(*this);
    }
    game->_currentPlayer = &gameObject();
}

void PlayerRaycast::Start() { takeSceneParts(); }

// A player that leaves (its connection ended) is no longer anybody's current player: the game
// state's users read it every frame.
void PlayerRaycast::OnDestroy() {
    GameManager* game = GameManager::_instace.of(engine());
    if (game && game->_currentPlayer == &gameObject()) game->_currentPlayer = nullptr;
}

void PlayerRaycast::takeSceneParts() {
    if (GameManager* game = GameManager::_instace.of(engine())) ButtnInteract = game->ButtonInteract;
    if (auto* input = gameObject().GetComponentInParent<PlayerInput>()) _playerInput = input;
}

bool PlayerRaycast::touchMode() const {
    if (_playerInput) return _playerInput->_inputMode == InputMode::TouchScreen;
    const GameManager* game = GameManager::_instace.of(engine());
    return game && game->_inputMode == int(InputMode::TouchScreen);
}

bool PlayerRaycast::usePressed() const {
    const Input& input = engine().input();
    if (input.textFocus()) return false;  // typing a space or a line end in a text field uses nothing
    return input.GetMouseButtonDown(0) || input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::Space);
}

IInteractable* PlayerRaycast::targeted() const {
    if (!_hitRaycast || !_hitRaycast->collider || hitAlive_.expired()) return nullptr;
    return _hitRaycast->collider->gameObject().GetComponent<IInteractable>();
}

void PlayerRaycast::Update() {
    // The button and the desktop use act on the previous frame's ray.
    const bool touch = touchMode();
    if (ButtnInteract) ButtnInteract->SetActive(touch && isCanInteract);
    if (isCanInteract && !touch && usePressed())
        if (IInteractable* usable = targeted()) usable->Interact();
    castRay();
}

void PlayerRaycast::castRay() {
    IInteractable* usable = nullptr;
    _hitRaycast.reset();
    hitAlive_.reset();
    if (_FpsCamera) {
        const GameObject& eye = _FpsCamera->gameObject();
        _hitRaycast = engine().service<Physics>().Raycast(eye.position(), eye.forward(), kReach, layerMask);
        if (_hitRaycast && _hitRaycast->collider) {
            hitAlive_ = _hitRaycast->collider->lifetime();
            usable = targeted();
        }
    }
    isCanInteract = usable != nullptr;
    GameManager* game = GameManager::_instace.of(engine());
    if (game && game->_toolTipText) game->_toolTipText->text = usable ? usable->_interactToolip() : "";
}

void PlayerRaycast::BtnInteract() {
    if (!isCanInteract) return;
    Log::Info("Btn ");
    if (IInteractable* usable = targeted()) usable->Interact();
}

}  // namespace kampus
