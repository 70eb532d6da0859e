/*
 * Follows the animator's "Open" bool: Awake subscribes to its changes, and play turns each change
 * into tweens that move the buttons between the centre and their ring places.
 */
#include "player/RadialMenuPanel.h"

#include <cmath>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/media/Tweens.h"

namespace kampus {

Vec3 RadialMenuPanel::RingPlace(std::size_t index, std::size_t count, float radius) {
    constexpr float kPi = 3.14159265358979f;
    // Starts a quarter turn back and spreads the items evenly. With four items and radius 90,
    // index 0 lands at (0, -90) and index 1 at (90, 0). A count of zero divides by one instead.
    const float angle = -kPi / 2 + 2 * kPi * float(index) / float(count == 0 ? 1 : count);
    return {radius * std::cos(angle), radius * std::sin(angle), 0};
}

void RadialMenuPanel::Awake() {
    if (!animator) return;
    handle_ = animator->boolChanged.Subscribe([this](const std::string& name, bool on) {
        if (name == "Open") play(on);
    }, lifetime());
}

void RadialMenuPanel::OnDestroy() {
    if (animator && handle_) animator->boolChanged.Unsubscribe(handle_);
}

void RadialMenuPanel::play(bool open) {
    if (!panel) return;
    auto& tweens = engine().service<media::Tweens>();
    if (open) panel->SetActive(true);
    for (std::size_t i = 0; i < items.size(); ++i) {
        ui::Widget* item = items[i];
        if (!item) continue;
        // Stops a move still under way, so opening and closing tweens never pull at the same
        // button.
        tweens.Cancel(item->gameObject());
        const Vec3 to = open ? RingPlace(i, items.size(), radius) : Vec3{};
        tweens.MoveRectX(*item, to.x, seconds);
        auto& last = tweens.MoveRectY(*item, to.y, seconds);
        // The panel hides once the buttons are back in the centre (a reopening meanwhile cancels it).
        if (!open && i + 1 == items.size()) last.setOnComplete([this] { panel->SetActive(false); }, lifetime());
    }
    // Without buttons no tween would end and hide the panel.
    if (!open && items.empty()) panel->SetActive(false);
}

}  // namespace kampus
