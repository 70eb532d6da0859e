// The versions this build was released as, and where the published versions are read: the update
// and production checks compare the two.
#pragma once

#include <string>

#include "core/Version.h"

namespace kampus {

struct GameVersion {
    static const Version currentGamePCVersion;
    static const Version currentGameAndroidVersion;
    // The web-page base address of the deployment's settings followed by "update2.html"; read when
    // asked, so the settings a run was started with are the ones that count.
    static std::string chekUpdateUrl();
};

}  // namespace kampus
