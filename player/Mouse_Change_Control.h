// Switches the system pointer's picture: keys 1 and 2 pick the normal and the on-button picture,
// and buttons call OnButtonCursorEnter / OnButtonCursorExit as the pointer enters and leaves them.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace kampus {

struct CursorHotSpot {
    int x = 0, y = 0;  // pixels from the picture's top-left corner
};

class Mouse_Change_Control : public Component {
public:
    std::string cursor_normal;
    CursorHotSpot normalCursorHotSpot;
    std::string cursor_OnButton;
    CursorHotSpot onButtonCursorHotSpot;

    void OnButtonCursorEnter();
    void OnButtonCursorExit();

protected:
    void Update() override;

private:
    void show(const std::string& picture, CursorHotSpot hotSpot);
};

}  // namespace kampus
