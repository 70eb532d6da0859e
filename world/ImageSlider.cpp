/*
 * Counts frame time up to the next step, then hands the new target position to a tween.
 */
#include "world/ImageSlider.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Tweens.h"

namespace kampus {

void ImageSlider::Start() {
    if (!rectTransform) return;
    maxIndex = int(rectTransform->gameObject().childCount());
    targetx = rectTransform->rect.x;
}

void ImageSlider::Update() {
    if (engine().config().headless || !rectTransform) return;
    time += float(engine().time().deltaTime);
    if (time <= timeNextSkip) return;
    // Restarts from zero, dropping any overshoot.
    time = 0;
    index = index + 1;
    targetx -= xAddition;
    // With three 400-wide steps from 0, targetx runs -400, -800, then back to 0.
    if (index >= maxIndex) {
        index = 0;
        targetx = 0;
    }
    auto& tweens = engine().service<media::Tweens>();
    tweens.MoveRectX(*rectTransform, targetx, timeSlide);
}

}  // namespace kampus
