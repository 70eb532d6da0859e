/*
 * Start picks the input mode once from the stored setting, and Update then fills the public fields
 * every frame through one of two readers. The keyboard reader overwrites the axes, Jump and
 * Sprint; the touch reader fills the axes and Moving, and leaves Jump and Sprint to the button
 * callbacks. The game manager is looked up at each use, and without one the reading goes on
 * without its panels and menu.
 */
#include "minigame/PlayerOfflineInput.h"

#include "minigame/MiniGame1GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/TouchArea.h"

namespace kampus {
void PlayerOfflineInput::Start() {
    cameraMode = CameraMode::FPS;
    MiniGame1GameManager* game = MiniGame1GameManager::_instace.of(engine());
    if (game) joystick = game->joystick;
    _inputMode = StoredInputMode(engine());
    if (_inputMode == InputMode::MouseKeyboard) {
        Log::Info("Input is PC");
        if (game) SetShown(game->MobileControlUI, false);
        // A panel that already took the controls (not logged in) keeps the pointer it needs.
        if (!game || !game->_playerDisableControl) {
            engine().screen().cursorLock = CursorLockMode::Locked;
            engine().screen().cursorVisible = false;
        }
        SetShown(joystick, false);
        if (game) SetShown(game->WindowsControllTips, true);
        return;
    }
    Log::Info("Input is mobile");
    if (game) {
        SetShown(game->MobileControlUI, true);
        if (game->buttonHelper) game->buttonHelper->playerOfflineInput = this;
    }
    SetShown(joystick, true);
    if (game) SetShown(game->WindowsControllTips, false);
}

void PlayerOfflineInput::Update() {
    if (_inputMode == InputMode::MouseKeyboard) readMouseAndKeyboard();
    else readTouch();
    // No other gate: H closes the menu it opened, during the countdowns and after the end too.
    if (engine().input().GetKeyDown(Key::H))
        if (MiniGame1GameManager* game = MiniGame1GameManager::_instace.of(engine())) game->SwitchMenu();
}

void PlayerOfflineInput::readMouseAndKeyboard() {
    const Input& in = engine().input();
    SetShown(joystick, false);
    Horizontal = in.GetAxis("Horizontal");
    Vertical = in.GetAxis("Vertical");
    CamH = in.GetAxis("Mouse X");
    CamV = in.GetAxis("Mouse Y");
    // GetButtonDown holds only in the frame of the press, so Jump lasts one frame here, while
    // Sprint stays true as long as the key is down.
    Jump = in.GetButtonDown("Jump");
    Sprint = in.GetKey(Key::LeftShift);
}

void PlayerOfflineInput::readTouch() {
    SetShown(joystick, true);
    // With no area found, CamH and CamV keep their last values.
    if (ui::TouchArea* area = touchArea()) {
        CamH = area->Horizontal();
        CamV = area->Vertical();
    }
    if (joystick) {
        Horizontal = joystick->Horizontal();
        Vertical = joystick->Vertical();
        Moving = joystick->moving();
    }
}

ui::TouchArea* PlayerOfflineInput::touchArea() {
    // The order matters: the lifetime token is tested before touch_ is dereferenced, because the
    // pointer alone cannot tell that its object is gone.
    if (touch_ && !touchAlive_.expired() && !touch_->destroyed()) return touch_;
    // Only shown objects are found: looked up again each frame until the touch controls show.
    GameObject* o = engine().Find(PlayerInput::kTouchAreaName);
    touch_ = o ? o->GetComponent<ui::TouchArea>() : nullptr;
    touchAlive_ = touch_ ? touch_->lifetime() : std::weak_ptr<void>{};
    return touch_;
}

}  // namespace kampus
