// The server directory under play/apimerapin/: the servers of a scene, game servers announcing
// themselves, and the server of a class room.
#pragma once

#include "api/directory/ServerDirectory.h"
#include "api/http/Router.h"
#include "api/rooms/RoomService.h"

namespace kampus::api {

void addDirectoryRoutes(Router& router, ServerDirectory& directory, RoomService& rooms);

}  // namespace kampus::api
