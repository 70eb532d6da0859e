// Plays the radial menu's "Open" bool: opening shows the panel and moves its buttons out from the
// centre onto a ring; closing draws them back in and hides the panel.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/Widget.h"

namespace kampus {

class Animator;

class RadialMenuPanel : public Component {
public:
    Animator* animator = nullptr;  // the one RadialMenuUI switches
    GameObject* panel = nullptr;   // shown while open
    std::vector<ui::Widget*> items;  // centre-anchored; placed on the ring from the top, clockwise
    float radius = 90;
    double seconds = 0.15;

    // Where item `index` of `count` stands while the menu is open (relative to the ring's centre).
    static Vec3 RingPlace(std::size_t index, std::size_t count, float radius);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void play(bool open);

    EventHandle handle_ = 0;
};

}  // namespace kampus
