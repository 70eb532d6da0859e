// A portal between world scenes: writes the destination for the loader scene and goes there.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"

namespace kampus {

class PortalHelper : public Component {
public:
    void TPTargetScene(const std::string& targetScene);
    void TPTamblin();
    void TPLoby();
    void TPDarsana();
};

}  // namespace kampus
