// The published-version document and the usage report.
#pragma once

#include <string>

#include "platform/record/Record.h"

namespace kampus::protocol {

// Read with a plain GET under the web-page base address; kampus-api serves it from a settings file.
inline constexpr const char* kUpdateDocument = "update2.html";
// The version this source tree builds, on every platform; kampus-api publishes it when it was given
// no document of its own.
inline constexpr const char* kReleasedVersion = "1.3.0";

struct UpdateData {
    std::string RealGamePCVersion, RealGameAndroidVersion, AndroidLink, PcLink;
};
KAMPUS_RECORD(UpdateData, RealGamePCVersion, RealGameAndroidVersion, AndroidLink, PcLink)

// Under play/api/, the API call convention: form field `userid` (the caller is the bearer token's
// user; another user's id is refused) -> ServerResponds "success". Counted once per student and day.
inline constexpr const char* kAnalitikLoginUrl = "analitiklogin.php";

}  // namespace kampus::protocol
