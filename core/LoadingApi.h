// The scene's loading indicator while the API works, and a small information pop-up.
// Not counted: one DisableLoading hides it however many calls showed it.
#pragma once

#include <string>

#include "platform/engine/EngineStatic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace kampus {

class LoadingApi : public Component {
public:
    static inline EngineStatic<LoadingApi*> instace;
    GameObject* panel = nullptr;
    GameObject* popuppanel = nullptr;
    ui::Text* tinfotext = nullptr;

    void showLoading();
    void DisableLoading();
    void showPopupinfo(const std::string& message);

protected:
    void Awake() override { instace = this; }
    void OnDestroy() override {
        if (instace.get() == this) instace = nullptr;
    }
};

}  // namespace kampus
