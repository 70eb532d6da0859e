// The headless server's first scene: reads the command line and loads the scene named after
// "-scene", which then serves that scene. Without "-scene" the server stays where it is.
#pragma once

#include "platform/engine/Component.h"

namespace kampus {

class ServerScenePicker : public Component {
protected:
    void Awake() override;
};

}  // namespace kampus
