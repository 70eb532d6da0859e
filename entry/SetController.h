// The menu's input-mode buttons: mouse and keyboard, or touch screen, stored for the world scenes.
#pragma once

#include "platform/engine/GameObject.h"

namespace kampus {

class SetController : public Component {
public:
    static constexpr int kTouchScreen = 0;
    static constexpr int kMouseKeyboard = 1;

    void SetMouse();
    void SetTouch();
};

}  // namespace kampus
