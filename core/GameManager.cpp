#include "core/GameManager.h"

#include "core/PlayerControls.h"
#include "platform/engine/Engine.h"
#include "platform/engine/OrbitCamera.h"
#include "platform/media/FileDialog.h"

namespace kampus {

void GameManager::Start() {
    _inputMode = engine().prefs().GetInt("InputOption", 1);
    // With touch input the player's input feeds the orbit rig from the touch area.
    if (tpsCam) tpsCam->readMouseAxes = _inputMode == 1;
}

void GameManager::setPlayerControls(bool enabled) {
    if (tpsCam) tpsCam->SetEnabled(enabled);
    SetPlayerControlsOf(_currentPlayer, enabled);
}

void GameManager::DisableControll(bool showMouse, CursorLockMode lockMouse) {
    _playerDisableControl = true;
    windowsCount = windowsCount + 1;
    ReleasePointer(engine(), _inputMode, showMouse, lockMouse);
    setPlayerControls(false);
}

void GameManager::EnableControll() {
    if (!_currentPlayer) return;
    _playerDisableControl = false;
    windowsCount = windowsCount - 1;
    CapturePointer(engine(), _inputMode);
    setPlayerControls(true);
}

void GameManager::Update() {
    // The file dialog takes the controls like a window while it is open, whoever opened it.
    const bool dialogOpen = engine().service<FileDialog>().isOpen();
    if (_currentPlayer && dialogOpen != fileDialogHoldsControls_) {
        fileDialogHoldsControls_ = dialogOpen;
        if (dialogOpen) DisableControll(true, CursorLockMode::None);
        else EnableControll();
    }
    // While one window that took the controls is open, nothing may give them back.
    if (!_currentPlayer || windowsCount <= 0) return;
    auto& screen = engine().screen();
    screen.cursorLock = CursorLockMode::None;
    screen.cursorVisible = true;
    setPlayerControls(false);
}

void GameManager::toggleWindow(GameObject* window) {
    if (!window) return;
    if (window->activeSelf()) {
        EnableControll();
        window->SetActive(false);
    } else {
        DisableControll(true, CursorLockMode::None);
        window->SetActive(true);
    }
}

void GameManager::SwitchMenu() { toggleWindow(MenuUI); }
void GameManager::SwitchPCControl() { toggleWindow(PcControlUI); }

void GameManager::MainMenu() { engine().scenes().LoadScene(0); }

void GameManager::ExitGame() { engine().Quit(); }

void GameManager::InitGameUI() {
    for (auto* o : UIToDisableAtPlayerJoin)
        if (o) o->SetActive(false);
    for (auto* o : UIToEnableAtPlayerJoin)
        if (o) o->SetActive(true);
}

}  // namespace kampus
