/*
 * Derives the dots from the time since enabling, so each showing starts at one.
 */
#include "platform/ui/DotsSpinner.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

namespace kampus::ui {

void DotsSpinner::OnEnable() { shownSince_ = engine().time().unscaledTime; }

void DotsSpinner::Update() {
    if (!target) target = gameObject().GetComponent<Text>();
    if (!target || step <= 0) return;
    const long ticks = long((engine().time().unscaledTime - shownSince_) / step);
    // With `step` 0.3, 0.7 seconds gives tick 2: three dots.
    target->text = std::string(std::size_t(1 + ticks % 3), '.');
}

}  // namespace kampus::ui
