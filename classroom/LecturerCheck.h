// Whether a server call comes from a lecturer: the role the server holds for the calling
// connection's own player object, never anything the caller says about itself.
#pragma once

#include "platform/net/NetworkBehaviour.h"
#include "platform/net/ObjectRef.h"

namespace kampus::classroom {

// Inside a server call's handler on `behaviour`: the caller's player carries the lecturer role.
bool CallerIsLecturer(const net::NetworkBehaviour& behaviour);
// The same, and `player` names the caller's own player object.
bool CallerIsLecturer(const net::NetworkBehaviour& behaviour, const net::ObjectRef& player);

}  // namespace kampus::classroom
