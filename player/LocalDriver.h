// Which copy of a player object reads the local keyboard, mouse and touch controls: the owning
// client's copy, or a player object outside any network session (a scene of its own, a test).
#pragma once

#include "platform/net/NetworkBehaviour.h"
#include "platform/net/NetworkObject.h"

namespace kampus {

inline bool DrivenHere(const net::NetworkBehaviour& b) {
    return b.IsOwner() || !b.networkObject() || !b.networkObject()->IsSpawned();
}

}  // namespace kampus
