// The loader scene's component: every change of world scene passes through it, pausing 3 seconds on
// the loading picture before the scene stored under "targetScene" is loaded.
#pragma once

#include "platform/engine/GameObject.h"

namespace kampus {

class SceneLoader : public Component {
public:
    static constexpr double kWaitSeconds = 3.0;

protected:
    void Start() override { StartRoutine(LoadTarget()); }

private:
    Routine LoadTarget();
};

}  // namespace kampus
