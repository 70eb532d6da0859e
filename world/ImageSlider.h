// A strip of pictures that slides one step to the left every `timeNextSkip` seconds and back to the
// start after the last, in windowed processes only (a headless server has nobody to show it to).
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Widget.h"

namespace kampus {

class ImageSlider : public Component {
public:
    ui::Widget* rectTransform = nullptr;  // the strip; its object's children are the pictures
    float timeNextSkip = 3;
    float xAddition = 400;
    float timeSlide = 0.5f;
    float time = 0;
    int index = 0;
    int maxIndex = 0;
    float targetx = 0;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace kampus
