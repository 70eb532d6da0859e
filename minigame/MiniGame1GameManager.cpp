/*
 * Switches the player's controls and the pointer together, so that an open panel has a free mouse
 * and a closed one gives play back. The menus and the round all go through DisableControll and
 * EnableControll, which also keep _playerDisableControl in step. Leaving or restarting is done by
 * loading a scene.
 */
#include "minigame/MiniGame1GameManager.h"

#include "core/PlayerControls.h"
#include "minigame/MiniGame1Controller.h"
#include "platform/engine/Engine.h"

namespace kampus {

void MiniGame1GameManager::Awake() {
    _instace = this;
    _inputMode = engine().prefs().GetInt("InputOption", 1);
}

void MiniGame1GameManager::DisableControll(bool showMouse, CursorLockMode lockMouse) {
    _playerDisableControl = true;
    ReleasePointer(engine(), _inputMode, showMouse, lockMouse);
    SetPlayerControlsOf(_currentPlayer, false);
}

void MiniGame1GameManager::EnableControll() {
    _playerDisableControl = false;
    CapturePointer(engine(), _inputMode);
    SetPlayerControlsOf(_currentPlayer, true);
}

void MiniGame1GameManager::SwitchMenu() {
    if (!MenuUI) return;
    const bool wasOpen = MenuUI->activeSelf();
    // Opening the menu pauses the round and closing it resumes it; the round's countdown and the
    // pick-ups both read this flag.
    if (miniGame1Controller) miniGame1Controller->ispause = !wasOpen;
    if (wasOpen) {
        MenuUI->SetActive(false);
        EnableControll();
    } else {
        MenuUI->SetActive(true);
        DisableControll(true, CursorLockMode::None);
    }
}

// Unlike SwitchMenu this leaves ispause alone, so the round's time keeps running while the help is
// open.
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

// Loading the active scene again starts the round afresh, with new component state.
void MiniGame1GameManager::RestartGame() { engine().scenes().LoadScene(engine().scenes().activeSceneName()); }

void MiniGame1GameManager::ExitGame() { engine().Quit(); }

void MiniGame1GameManager::InitGameUI() {
    for (auto* o : UIToDisableAtPlayerJoin)
        if (o) o->SetActive(false);
    for (auto* o : UIToEnableAtPlayerJoin)
        if (o) o->SetActive(true);
}

}  // namespace kampus
