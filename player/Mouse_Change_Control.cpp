#include "player/Mouse_Change_Control.h"

#include "platform/engine/Engine.h"

namespace kampus {

void Mouse_Change_Control::show(const std::string& picture, CursorHotSpot hotSpot) {
    engine().screen().SetCursor(picture, hotSpot.x, hotSpot.y);
}

void Mouse_Change_Control::Update() {
    const Input& in = engine().input();
    if (in.GetKeyDown(Key::Alpha1)) show(cursor_normal, normalCursorHotSpot);
    if (in.GetKeyDown(Key::Alpha2)) show(cursor_OnButton, normalCursorHotSpot);
}

// Both with the on-button hot spot, as the scenes that use it were drawn for.
void Mouse_Change_Control::OnButtonCursorEnter() { show(cursor_OnButton, onButtonCursorHotSpot); }
void Mouse_Change_Control::OnButtonCursorExit() { show(cursor_normal, onButtonCursorHotSpot); }

}  // namespace kampus
