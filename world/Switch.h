// An animated on/off switch of the interface: a click toggles it and swings its slider to the new
// end in about 0.1 s; clicks during the swing are ignored.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Image.h"

namespace kampus {

class Switch : public Component {
public:
    ui::Image* switchHandle = nullptr;
    std::string switchOn, switchOff;  // the handle's two pictures
    bool isOn = false;
    ui::Button* _button = nullptr;  // found on the object on start
    ui::Slider* _slider = nullptr;  // found on the first child on start, range 0 ... 1

protected:
    void Start() override;

private:
    void clicked();
    Routine swing();
};

}  // namespace kampus
