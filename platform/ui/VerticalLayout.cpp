/*
 * Arrange walks the active children in order, moving y down past each box, and turns the final y
 * into the object's own height. Only children whose box is anchored TopLeft take part.
 */
#include "platform/ui/VerticalLayout.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace kampus::ui {
namespace {

Widget* boxOf(const GameObject& o) {
    for (const auto& c : o.components())
        if (auto* w = dynamic_cast<Widget*>(c.get()); w && !c->destroyed() && w->enabled()) return w;
    return nullptr;
}

float heightOf(const GameObject& child, const Widget& box) {
    float height = box.rect.h;
    for (std::size_t i = 0; i < child.childCount(); ++i) {
        const GameObject& inner = child.child(i);
        if (!inner.activeSelf() || inner.destroyed()) continue;
        if (const Widget* w = boxOf(inner); w && w->rect.anchor == Anchor::TopLeft)
            height = std::max(height, w->rect.y + w->rect.h);
    }
    return height;
}

}  // namespace

void VerticalLayout::Arrange() {
    GameObject& o = gameObject();
    float y = paddingTop;
    int placed = 0;
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        const GameObject& child = o.child(i);
        if (!child.activeSelf() || child.destroyed()) continue;
        Widget* box = boxOf(child);
        if (!box || box->rect.anchor != Anchor::TopLeft) continue;
        // Spacing goes between placed boxes only, so a skipped child leaves no gap: with
        // paddingTop 10, spacing 5 and heights 30 and 40, the boxes land at 10 and 45 and y ends
        // at 85.
        if (placed++ > 0) y += spacing;
        box->rect.y = y;
        y += heightOf(child, *box);
    }
    if (Widget* own = boxOf(o)) own->rect.h = std::max(minHeight, y + paddingBottom);
}

}  // namespace kampus::ui
