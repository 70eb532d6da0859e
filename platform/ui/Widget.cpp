#include "platform/ui/Widget.h"

namespace kampus::ui {

bool isShown(const Component& c) { return c.isActiveAndEnabled(); }

}  // namespace kampus::ui
