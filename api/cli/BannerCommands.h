// The banners on the kampus-api command line: add, change, list and remove the entries the banner
// boards of the world ask for. Exit code 0 done, 1 refused or failed.
#pragma once

#include <optional>
#include <string>

#include "api/cli/Commands.h"

namespace kampus::api {

// What the command line gave; members left empty keep their value (on add: empty link and
// orientation, offline, no picture).
struct BannerOptions {
    std::optional<std::string> linkUrl, orientation, pictureFile;
    std::optional<bool> online;
};

int runBannerAdd(const StoreLocation& where, const std::string& id, const BannerOptions& options);
int runBannerSet(const StoreLocation& where, const std::string& id, const BannerOptions& options);
int runBannerRemove(const StoreLocation& where, const std::string& id);
// One line per banner: id, online/offline, orientation, picture or "-", link.
int runBannerList(const StoreLocation& where);

}  // namespace kampus::api
