// A second notification panel, for screens whose own window covers the first one.
#pragma once

#include <string>

#include "platform/engine/EngineStatic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace kampus {

class NotificationSystem2 : public Component {
public:
    GameObject* panel = nullptr;
    ui::Text* ttitlePopup = nullptr;
    ui::Text* tmessagePoup = nullptr;
    static inline EngineStatic<NotificationSystem2*> instance;

    void ShowPopUpDialog(const std::string& Title, const std::string& Message);

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.get() == this) instance = nullptr;
    }
};

}  // namespace kampus
