// The scene's notification panel and confirmation panel. The confirm button runs the last action
// given; nothing here hides the panels (their close buttons do, in the scene).
#pragma once

#include <functional>
#include <string>

#include "platform/engine/EngineStatic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace kampus {

class NotificationSystem : public Component {
public:
    GameObject* panel = nullptr;
    GameObject* confirmPanel = nullptr;
    ui::Text* ttitleConfirm = nullptr;
    ui::Text* tmessageConfirm = nullptr;
    ui::Text* ttitlePopup = nullptr;
    ui::Text* tmessagePoup = nullptr;
    static inline EngineStatic<NotificationSystem*> instance;
    std::function<void()> onConfirm;

    void ShowPopUpDialog(const std::string& Title, const std::string& Message);
    void ShowPopUpDialog2(const std::string& Title, const std::string& Message) { ShowPopUpDialog(Title, Message); }
    void ShowConfirmDialog(std::function<void()> action, const std::string& Title, const std::string& Message);
    void Confirm();

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.get() == this) instance = nullptr;
    }
};

}  // namespace kampus
