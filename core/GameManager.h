// The per-scene hub of a world scene: the local player, the input mode, and the two operations with
// which every window takes the controls from the player and gives them back.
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
class OrbitCamera;
class TeleporterHelper;

class GameManager : public Component {
public:
    static inline EngineStatic<GameManager*> _instace;
    ui::Text* _toolTipText = nullptr;
    ui::Joystick* joystick = nullptr;
    GameObject* ButtonInteract = nullptr;
    ButtonHelper* buttonHelper = nullptr;
    class ButtonEmote* ButtonEmote = nullptr;  // the emote component writes itself here
    GameObject* WindowsControllTips = nullptr;
    GameObject* MobileControlUI = nullptr;
    std::vector<GameObject*> UIToDisableAtPlayerJoin;
    std::vector<GameObject*> UIToEnableAtPlayerJoin;
    TeleporterHelper* teleporterHelper = nullptr;
    int _inputMode = 1;
    GameObject* _currentPlayer = nullptr;
    bool _playerDisableControl = false;
    OrbitCamera* tpsCam = nullptr;  // its object is active only in third person
    GameObject* centerUI = nullptr;
    GameObject* MenuUI = nullptr;
    GameObject* PcControlUI = nullptr;
    int windowsCount = 0;

    void DisableControll(bool showMouse, CursorLockMode lockMouse);
    void EnableControll();
    void DisableLikeGalery() { DisableControll(true, CursorLockMode::None); }
    void SwitchMenu();
    void SwitchPCControl();
    void MainMenu();
    void ExitGame();
    void InitGameUI();

protected:
    void Awake() override { _instace = this; }
    void OnDestroy() override {
        if (_instace.get() == this) _instace = nullptr;
    }
    void Start() override;
    void Update() override;

private:
    void setPlayerControls(bool enabled);
    void toggleWindow(GameObject* window);

    bool fileDialogHoldsControls_ = false;
};

}  // namespace kampus
