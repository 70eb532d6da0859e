// A menu button that goes straight into the campus building, without the loader scene.
#pragma once

#include "platform/engine/GameObject.h"

namespace kampus {

class Button_MainMenu : public Component {
public:
    void StartGame();
};

}  // namespace kampus
