/*
 * Answers whether a component is active and which ancestor encloses it as its form.
 */
#include "platform/ui/Widget.h"

namespace kampus::ui {

bool isShown(const Component& c) { return c.isActiveAndEnabled(); }

const GameObject* formOf(const Component& c) {
    // Starts at the parent, so a panel is not its own form.
    for (const GameObject* o = c.gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Panel>() || o->GetComponent<Canvas>()) return o;
    return nullptr;
}

}  // namespace kampus::ui
