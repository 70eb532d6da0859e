// The published-version document as the update and production checks read it: one plain GET of
// GameVersion::chekUpdateUrl(), decoded into UpdateData. A transfer that fails or a body that does
// not decode is logged here and ends the check (the continuation is not run).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/Version.h"
#include "platform/engine/Component.h"
#include "protocol/Version.h"

namespace kampus {

void FetchUpdateData(const Component& owner, std::function<void(const protocol::UpdateData&)> onDocument);

// The published version text, or nullopt (logged) when it is not a version.
std::optional<Version> PublishedVersion(const std::string& text);

}  // namespace kampus
