/*
 * Parses the released version text into both platform constants at static initialisation; the
 * update address is built per call instead.
 */
#include "core/GameVersion.h"

#include "core/DomainSetting.h"
#include "protocol/Version.h"

namespace kampus {

// Dereferenced unchecked, so the released text must be one that Version::Parse accepts.
const Version GameVersion::currentGamePCVersion = *Version::Parse(protocol::kReleasedVersion);
const Version GameVersion::currentGameAndroidVersion = *Version::Parse(protocol::kReleasedVersion);

std::string GameVersion::chekUpdateUrl() {
    return webPageBase(HostRoots::fromSettings()) + protocol::kUpdateDocument;
}

}  // namespace kampus
