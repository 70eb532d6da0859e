#include "minigame/MiniGame1GameManager.h"

#include "core/PlayerControls.h"
#include "minigame/MiniGame1Controller.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace kampus {

void MiniGame1GameManager::Awake() {
    _instace = this;
    _inputMode = engine().prefs().GetInt("InputOption", 1);
}

void MiniGame1GameManager::setPlayerControls(bool enabled) {
    if (!_currentPlayer) return;
    std::vector<PlayerControls*> parts;
    _currentPlayer->GetComponentsInChildren(parts);
    for (auto* p : parts) p->SetControlsEnabled(enabled);
}

void MiniGame1GameManager::DisableControll(bool showMouse, CursorLockMode lockMouse) {
    _playerDisableControl = true;
    if (_inputMode == 1) {
        auto& screen = engine().screen();
        screen.cursorLock = lockMouse;
        Log::Info(showMouse ? "Enabling Cursor" : "disableing Cursor");
        screen.cursorVisible = showMouse;
    }
    setPlayerControls(false);
}

void MiniGame1GameManager::EnableControll() {
    _playerDisableControl = false;
    if (_inputMode == 1) {
        auto& screen = engine().screen();
        screen.cursorLock = CursorLockMode::Locked;
        screen.cursorVisible = false;
    }
    setPlayerControls(true);
}

void MiniGame1GameManager::SwitchMenu() {
    if (!MenuUI) return;
    const bool wasOpen = MenuUI->activeSelf();
    if (miniGame1Controller) miniGame1Controller->ispause = !wasOpen;
    if (wasOpen) {
        MenuUI->SetActive(false);
        EnableControll();
    } else {
        MenuUI->SetActive(true);
        DisableControll(true, CursorLockMode::None);
    }
}

void MiniGame1GameManager::SwitchPCControl() {
    if (!PcControlUI) return;
    if (PcControlUI->activeSelf()) {
        PcControlUI->SetActive(false);
        EnableControll();
    } else {
        PcControlUI->SetActive(true);
        DisableControll(true, CursorLockMode::None);
    }
}

void MiniGame1GameManager::MainMenu() { engine().scenes().LoadScene(kBuildingScene); }

void MiniGame1GameManager::RestartGame() { engine().scenes().LoadScene(engine().scenes().activeSceneName()); }

void MiniGame1GameManager::ExitGame() { engine().Quit(); }

void MiniGame1GameManager::InitGameUI() {
    for (auto* o : UIToDisableAtPlayerJoin)
        if (o) o->SetActive(false);
    for (auto* o : UIToEnableAtPlayerJoin)
        if (o) o->SetActive(true);
}

}  // namespace kampus
