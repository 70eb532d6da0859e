#include "npc/DialogManager.h"

#include <algorithm>
#include <string_view>

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace kampus {
namespace {

// Bytes of the UTF-8 character starting at `text[i]`: the box types whole letters, never half of one.
std::size_t characterLength(const std::string& text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t n = 1;
    if ((lead & 0xE0) == 0xC0) n = 2;
    else if ((lead & 0xF0) == 0xE0) n = 3;
    else if ((lead & 0xF8) == 0xF0) n = 4;
    return std::min(n, text.size() - i);
}

}  // namespace

void DialogManager::PlayDialog(bool iscontinue, const std::string& sender, const std::string& dialog,
                               bool showOKCancle, bool closedialogwhendone, const OnDialogDone* action,
                               bool stopWhenDone, float waitTime) {
    if (isplaying) return;
    // The box is one window however many dialogues it shows: a dialogue started in the open box
    // (a reply, the next line) must not take the controls a second time, or one close would leave
    // them taken for good. A scene without a game state (the menu) has no controls to take.
    if (!holdsControls_ && GameManager::_instace) {
        GameManager::_instace->DisableControll(true, CursorLockMode::None);
        holdsControls_ = true;
    }
    isDialogDone = false;
    Log::Info("Startting");
    if (!iscontinue) setLinesShown(false);
    isplaying = true;
    StartRoutine(TypeDialog(iscontinue, sender, dialog, showOKCancle, closedialogwhendone,
                            action ? *action : OnDialogDone{}, action != nullptr, stopWhenDone, waitTime));
}

Routine DialogManager::TypeDialog(bool iscontinue, std::string sender, std::string dialog, bool showOKCancle,
                                  bool closedialogwhendone, OnDialogDone action, bool hasAction,
                                  bool stopWhenDone, float waitTime) {
    if (dialogUI) dialogUI->SetActive(true);
    if (!iscontinue) {
        if (mainUI) mainUI->SetActive(false);
        if (dialogUI) dialogUI->SetActive(true);
        co_await Wait(kOpeningPause);
        setLinesShown(true);
    }
    if (tName) tName->text = sender;
    if (tDialog) tDialog->text.clear();
    int pageCounter = 0;
    for (std::size_t i = 0; i < dialog.size();) {
        const std::size_t n = characterLength(dialog, i);
        const std::string_view character(dialog.data() + i, n);
        i += n;
        if (pageCounter < kPageCharacters) {
            ++pageCounter;
            if (tDialog) tDialog->text += character;
            co_await Wait(dialogRateSpeed);
        } else {
            co_await Wait(kPagePause);
            if (tDialog) tDialog->text = std::string(character);
            co_await Wait(dialogRateSpeed);
            pageCounter = 0;
        }
    }
    if (showOKCancle)
        for (GameObject* b : btn)
            if (b) b->SetActive(true);
    if (!stopWhenDone) isDialogDone = true;
    isplaying = false;

    if (closedialogwhendone) {
        co_await Wait(kCloseDelay);
        ForceCloseDialog();
    }
    co_await Wait(waitTime);
    if (hasAction) action.Invoke();
}

void DialogManager::Update() {
    if (!isDialogDone) return;
    auto& input = engine().input();
    if (input.touchCount() > 0 || input.GetMouseButtonDown(0)) CloseDialog();
}

void DialogManager::CloseDialog() {
    if (!isDialogDone) return;
    closeBox();
}

void DialogManager::ForceCloseDialog() { closeBox(); }

void DialogManager::closeBox() {
    isDialogDone = false;
    if (dialogUI) dialogUI->SetActive(false);
    if (mainUI) mainUI->SetActive(true);
    // Closing twice (a tap and then a choice's force-close) gives the controls back once.
    if (!holdsControls_) return;
    holdsControls_ = false;
    if (GameManager::_instace) GameManager::_instace->EnableControll();
}

void DialogManager::setLinesShown(bool shown) {
    if (tName) tName->gameObject().SetActive(shown);
    if (tDialog) tDialog->gameObject().SetActive(shown);
}

}  // namespace kampus
