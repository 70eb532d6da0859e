// Picks the client transport of the networking component on the same object: UDP normally,
// WebSocket where the scene forces it (builds that cannot send datagrams).
#pragma once

#include "platform/engine/Component.h"

namespace kampus {

class TransportAutoDetect : public Component {
public:
    bool forceWebGL = false;

protected:
    void Awake() override;
};

}  // namespace kampus
