// The video button of a module: records an attempt of the module first, and opens the video in the
// system browser only once the attempt was recorded.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace kampus {

class KelasManager;

class OpenURLWithAttemp : public Component {
public:
    std::string url;
    KelasManager* kelasManager = nullptr;

    void Openurl() { DoAttemptMateri(); }
    void DoAttemptMateri();
};

}  // namespace kampus
