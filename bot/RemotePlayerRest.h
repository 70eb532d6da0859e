// Puts other players' copies in a bot to rest: a bot measures its own connection and never looks at
// the crowd, yet every copy's controller, pose and collider would run each frame in each bot, which
// made a process of bots cost crowd x bots. The copy stays registered, so the network keeps it current.
#pragma once

#include "platform/engine/Component.h"

namespace kampus::bot {

class RemotePlayerRest : public Component {
public:
    void Start() override;
};

}  // namespace kampus::bot
