#include "entry/MainMenuManager.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Platform.h"
#include "player/PlayerName.h"

namespace kampus {

void MainMenuManager::Awake() { engine().screen().targetFrameRate = kTargetFrameRate; }

void MainMenuManager::Start() {
    auto& prefs = engine().prefs();
    if (prefs.GetInt("avatomenu", 0) == 1) {
        // Back from avatar customisation: straight to the menu, not the login panels.
        if (MainUI) MainUI->SetActive(true);
        prefs.SetInt("avatomenu", 0);
    }
    if (_input_Name) _input_Name->text = prefs.GetString("player_name", "");
    if (Platform::IsDesktopPlayer()) {
        prefs.SetInt("InputOption", 1);
        if (MainUI) MainUI->SetActive(true);
    } else if (Platform::IsMobile()) {
        prefs.SetInt("InputOption", 0);
        if (MainUI) MainUI->SetActive(true);
    }
}

void MainMenuManager::LoadLoaderScene() {
    engine().prefs().SetString("targetScene", "Buanamain");
    engine().scenes().LoadScene("LoaderScene");
}

void MainMenuManager::LoadLoaderSceneGuest() {
    SetPlayerName();
    LoadLoaderScene();
}

void MainMenuManager::LoadAvatarCust() { engine().scenes().LoadScene("CharacterCustomisations2"); }

void MainMenuManager::SetPlayerName() {
    auto& prefs = engine().prefs();
    // A name the scene servers would refuse (too long, control characters) would leave the player
    // without a tag: such a name gets a guest number, as an empty one does.
    if (_input_Name && IsAcceptablePlayerName(_input_Name->text)) {
        prefs.SetString("player_name", _input_Name->text);
        return;
    }
    std::uniform_int_distribution<int> number(0, kGuestNumberMax);
    prefs.SetString("player_name", "Guest" + std::to_string(number(random_)));
}

}  // namespace kampus
