// A scene-building aid: logs the world point under the pointer at every left click, or
// (-1, -1, -1) when the pointer is over nothing. It changes nothing.
#pragma once

#include "platform/engine/Component.h"

namespace kampus {

class MouseClickManager : public Component {
protected:
    void Update() override;
};

}  // namespace kampus
