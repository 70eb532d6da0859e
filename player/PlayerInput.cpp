#include "player/PlayerInput.h"

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/OrbitCamera.h"
#include "platform/log/Log.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/TouchArea.h"
#include "player/ChatSystem.h"
#include "player/LocalDriver.h"

namespace kampus {
InputMode StoredInputMode(Engine& engine) {
    return engine.prefs().GetInt("InputOption", 1) == 0 ? InputMode::TouchScreen : InputMode::MouseKeyboard;
}

void PlayerInput::Awake() {
    cameraMode = CameraMode::FPS;
    if (GameManager* game = GameManager::_instace.of(engine())) joystick = game->joystick;
    _inputMode = StoredInputMode(engine());
    _chatSystem = engine().FindObjectOfType<ChatSystem>(true);
}

// Network behaviours stay on the server's copy (the object's wire numbering counts them), switched off.
void PlayerInput::OnStartServer() { SetEnabled(false); }

void PlayerInput::OnStartClient() {
    applyInputMode();
    // Another player's copy never reads input: in a crowd its frame hook would only cost.
    if (!IsOwner()) SetEnabled(false);
}

void PlayerInput::applyInputMode() {
    GameManager* game = GameManager::_instace.of(engine());
    if (_inputMode == InputMode::MouseKeyboard) {
        // Every player's arrival applies it again: the pointer stays captured whoever joins.
        Log::Info("Input is PC");
        if (game) SetShown(game->MobileControlUI, false);
        lockPointer();
        SetShown(joystick, false);
        if (game) SetShown(game->WindowsControllTips, true);
        return;
    }
    Log::Info("Input is mobile");
    if (IsOwner() && game) {
        SetShown(game->MobileControlUI, true);
        if (game->buttonHelper) game->buttonHelper->playerInput = this;
    }
    SetShown(joystick, true);
    if (game) SetShown(game->WindowsControllTips, false);
}

void PlayerInput::lockPointer() {
    pointerFree_ = false;
    engine().screen().cursorLock = CursorLockMode::Locked;
    engine().screen().cursorVisible = false;
}

void PlayerInput::Update() {
    if (!_chatSystem) _chatSystem = engine().FindObjectOfType<ChatSystem>(true);
    GameManager* game = GameManager::_instace.of(engine());
    if (_chatSystem && _chatSystem->isUserTyping) return;
    if (!DrivenHere(*this)) return;
    if (game && game->_playerDisableControl) return;

    if (_inputMode == InputMode::MouseKeyboard)
        readMouseAndKeyboard();
    else
        readTouch();

    // Checked again before each key: H in the same frame takes the controls, so C then does nothing.
    const Input& in = engine().input();
    if (game && in.GetKeyDown(Key::H) && !game->_playerDisableControl) game->SwitchMenu();
    if (game && in.GetKeyDown(Key::C) && !game->_playerDisableControl) game->SwitchPCControl();
}

void PlayerInput::readMouseAndKeyboard() {
    const Input& in = engine().input();
    SetShown(joystick, false);
    // The keyboard axes are -1, 0 or 1 already (no smoothing); the stick is not shown in this mode.
    Horizontal = in.GetAxis("Horizontal");
    Vertical = in.GetAxis("Vertical");
    followPointerKeys();
    CamH = pointerFree_ ? 0 : in.GetAxis("Mouse X");
    CamV = pointerFree_ ? 0 : in.GetAxis("Mouse Y");
    Jump = in.GetButtonDown("Jump");
    Sprint = in.GetKey(Key::LeftShift);
    if (in.GetKeyDown(Key::R)) ButtonSwitchCamera();
}

// A captured pointer cannot reach the travel bar, the chat button or the emote button: Escape lets
// it go, and Escape again or a click into the world (clicks on widgets never reach the game)
// captures it once more.
void PlayerInput::followPointerKeys() {
    const Input& in = engine().input();
    // A window that gave the controls back locked the pointer again: the next Escape must free it.
    if (engine().screen().cursorLock == CursorLockMode::Locked) pointerFree_ = false;
    const bool toggle = in.GetKeyDown(Key::Escape);
    if (!toggle && !(pointerFree_ && in.GetMouseButtonDown(0))) return;
    pointerFree_ = toggle && !pointerFree_;
    if (pointerFree_) {
        engine().screen().cursorLock = CursorLockMode::None;
        engine().screen().cursorVisible = true;
    } else {
        lockPointer();
    }
}

void PlayerInput::readTouch() {
    SetShown(joystick, true);
    if (ui::TouchArea* area = touchArea()) {
        CamH = area->Horizontal();
        CamV = area->Vertical();
    }
    if (joystick) {
        Horizontal = joystick->Horizontal();
        Vertical = joystick->Vertical();
        Moving = joystick->moving();
    }
    // The orbit rig cannot read the touch area itself: in third person the look drags turn it.
    GameManager* game = GameManager::_instace.of(engine());
    if (cameraMode == CameraMode::TPS && game && game->tpsCam && !game->tpsCam->readMouseAxes)
        game->tpsCam->Orbit(CamH, CamV);
}

ui::TouchArea* PlayerInput::touchArea() {
    if (touch_ && !touchAlive_.expired() && !touch_->destroyed()) return touch_;
    // Only shown objects are found: looked up again each frame until the touch controls show.
    GameObject* o = engine().Find(kTouchAreaName);
    touch_ = o ? o->GetComponent<ui::TouchArea>() : nullptr;
    touchAlive_ = touch_ ? touch_->lifetime() : std::weak_ptr<void>{};
    return touch_;
}

void PlayerInput::ButtonSwitchCamera() {
    GameManager* game = GameManager::_instace.of(engine());
    const bool toFirstPerson = cameraMode == CameraMode::TPS;
    cameraMode = toFirstPerson ? CameraMode::FPS : CameraMode::TPS;
    if (game) {
        SetShown(game->centerUI, toFirstPerson);
        SetShown(game->tpsCam, !toFirstPerson);
    }
    if (_inputMode == InputMode::MouseKeyboard) {
        Log::Info("Locking");
        lockPointer();
    }
}

}  // namespace kampus
