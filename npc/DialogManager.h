// The scene's dialogue box: types a speaker's text out letter by letter on the engine clock, may
// offer choice buttons at the end, then waits for a tap or closes by itself and fires a completion event.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace kampus {

// What runs when a dialogue is done (loading the mini-game, …); bound in the scene.
using OnDialogDone = Event<>;

// Keep this component on an object that stays active: `dialogUI` is hidden when the box closes, and
// a routine of a hidden object would end before the completion event fires.
class DialogManager : public Component {
public:
    static constexpr int kPageCharacters = 250;
    static constexpr double kOpeningPause = 1.2;
    static constexpr double kPagePause = 2.0;
    static constexpr double kCloseDelay = 1.0;

    float dialogRateSpeed = 0.03f;
    ui::Text* tName = nullptr;
    ui::Text* tDialog = nullptr;
    GameObject* dialogUI = nullptr;
    GameObject* mainUI = nullptr;
    std::vector<GameObject*> btn;
    bool isplaying = false;
    bool isDialogDone = false;

    // Starts a dialogue; ignored while another one is being typed. `action` (may be null) is copied:
    // its handlers at this moment are the ones invoked.
    void PlayDialog(bool iscontinue, const std::string& sender, const std::string& dialog, bool showOKCancle,
                    bool closedialogwhendone, const OnDialogDone* action, bool stopWhenDone, float waitTime);
    // Closes the box when it waits for a tap. Taps the interface takes (a choice button) never
    // reach it: the window layer keeps them from the game's input.
    void CloseDialog();
    void ForceCloseDialog();

protected:
    void Update() override;

private:
    Routine TypeDialog(bool iscontinue, std::string sender, std::string dialog, bool showOKCancle,
                       bool closedialogwhendone, OnDialogDone action, bool hasAction, bool stopWhenDone,
                       float waitTime);
    void setLinesShown(bool shown);
    void closeBox();

    bool holdsControls_ = false;  // this box took the controls and has not given them back
};

}  // namespace kampus
