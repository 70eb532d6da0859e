// The announcement lists. They are public notices: answered for any caller, with a token or without
// one (the `user_id` the client sends is not needed to choose what to show).
#pragma once

#include <cstddef>

#include "api/http/Router.h"
#include "api/informasi/InformasiService.h"

namespace kampus::api {

// `latestCount`: how many announcements the "latest" list holds.
void addInformasiRoutes(Router& router, InformasiService& informasi, std::size_t latestCount);

}  // namespace kampus::api
