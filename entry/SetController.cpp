/*
 * Writes the chosen input mode to the InputOption preference: 1 for mouse, 0 for touch.
 */
#include "entry/SetController.h"

#include "platform/engine/Engine.h"

namespace kampus {

void SetController::SetMouse() { engine().prefs().SetInt("InputOption", kMouseKeyboard); }
void SetController::SetTouch() { engine().prefs().SetInt("InputOption", kTouchScreen); }

}  // namespace kampus
