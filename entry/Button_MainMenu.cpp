/*
 * Loads the building scene by name, leaving the stored "targetScene" untouched.
 */
#include "entry/Button_MainMenu.h"

#include "platform/engine/Engine.h"

namespace kampus {

void Button_MainMenu::StartGame() { engine().scenes().LoadScene("Dalam Gedung"); }

}  // namespace kampus
