/*
 * A click flips isOn at once and locks the button; the routine then moves the slider, swaps the
 * handle's picture and unlocks it. The lock keeps two swings from running together.
 */
#include "world/Switch.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace kampus {
namespace {
constexpr float kSwingRate = 10;  // slider units per second: a full swing in 0.1 s
}  // namespace

void Switch::Start() {
    _button = gameObject().GetComponent<ui::Button>();
    if (gameObject().childCount() > 0) _slider = gameObject().child(0).GetComponent<ui::Slider>();
    if (_button) _button->onClick.Subscribe([this] { clicked(); }, lifetime());
}

void Switch::clicked() {
    if (!_button || !_button->interactable) return;
    isOn = !isOn;
    _button->interactable = false;
    StartRoutine(swing());
}

Routine Switch::swing() {
    const float end = isOn ? 1.f : 0.f;
    // The exact comparison can end because the slider clamps: 0.9 plus a step of 0.2 becomes 1.
    // Without a slider the picture changes immediately.
    while (_slider && _slider->value != end) {
        const float step = float(engine().time().deltaTime) * kSwingRate * (isOn ? 1.f : -1.f);
        _slider->SetValue(_slider->value + step);  // the slider keeps the value inside 0 ... 1
        co_await NextFrame();
    }
    if (switchHandle) switchHandle->texture = isOn ? switchOn : switchOff;
    co_await EndOfFrame();
    _button->interactable = true;
}

}  // namespace kampus
