// The server directory under play/apimerapin/: the servers of a scene, and game servers announcing
// themselves.
#pragma once

#include "api/directory/ServerDirectory.h"
#include "api/http/Router.h"

namespace kampus::api {

void addDirectoryRoutes(Router& router, ServerDirectory& directory);

}  // namespace kampus::api
