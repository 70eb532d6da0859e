// The mini-game scene's small game state: the local player's controls, the pause menu, the keyboard
// help and the way out of the scene. Nothing here is networked.
#pragma once

#include <vector>

#include "platform/engine/EngineStatic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Text.h"

namespace kampus {
namespace ui {
class Joystick;
}

class ButtonHelper;
class ButtonEmote;
class MiniGame1Controller;
class OrbitCamera;
class TeleporterHelper;

class MiniGame1GameManager : public Component {
public:
    static inline EngineStatic<MiniGame1GameManager*> _instace;
    ui::Text* _toolTipText = nullptr;
    ui::Joystick* joystick = nullptr;
    GameObject* ButtonInteract = nullptr;
    ButtonHelper* buttonHelper = nullptr;
    class ButtonEmote* ButtonEmote = nullptr;
    GameObject* WindowsControllTips = nullptr;
    GameObject* MobileControlUI = nullptr;
    std::vector<GameObject*> UIToDisableAtPlayerJoin;
    std::vector<GameObject*> UIToEnableAtPlayerJoin;
    TeleporterHelper* teleporterHelper = nullptr;
    int _inputMode = 1;
    GameObject* _currentPlayer = nullptr;
    bool _playerDisableControl = false;
    OrbitCamera* tpsCam = nullptr;
    GameObject* centerUI = nullptr;
    GameObject* MenuUI = nullptr;
    GameObject* PcControlUI = nullptr;
    // The round whose pause the menu toggles (wired by the scene).
    MiniGame1Controller* miniGame1Controller = nullptr;

    static constexpr const char* kBuildingScene = "Dalam Gedung";

    void DisableControll(bool showMouse, CursorLockMode lockMouse);
    void EnableControll();
    void DisableLikeGalery() { DisableControll(true, CursorLockMode::None); }
    void SwitchMenu();
    void SwitchPCControl();
    void MainMenu();
    void RestartGame();
    void ExitGame();
    void InitGameUI();

protected:
    // The input mode is read when the object wakes, so the round's first DisableControll (in its
    // Start, which may come before this Start) already knows it.
    void Awake() override;
    void OnDestroy() override {
        if (_instace.get() == this) _instace = nullptr;
    }
};

}  // namespace kampus
