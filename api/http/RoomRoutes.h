// Class rooms: the lecturer's and the joiner's operations under play/api/, and the room servers'
// registration and attendance reports under play/apimerapin/.
#pragma once

#include "api/accounts/AccountService.h"
#include "api/http/Router.h"
#include "api/rooms/RoomService.h"

namespace kampus::api {

void addRoomRoutes(Router& router, AccountService& accounts, RoomService& rooms);

}  // namespace kampus::api
