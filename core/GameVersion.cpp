#include "core/GameVersion.h"

#include "core/DomainSetting.h"
#include "protocol/Version.h"

namespace kampus {

const Version GameVersion::currentGamePCVersion = *Version::Parse("1.3.0");
const Version GameVersion::currentGameAndroidVersion = *Version::Parse("1.3.0");

std::string GameVersion::chekUpdateUrl() {
    return webPageBase(HostRoots::fromSettings()) + protocol::kUpdateDocument;
}

}  // namespace kampus
