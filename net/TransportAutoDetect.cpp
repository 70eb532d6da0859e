/*
 * Sets the client's transport once, in Awake, on the networking component of its own object;
 * without that component it warns and changes nothing.
 */
#include "net/TransportAutoDetect.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/net/NetworkManager.h"

namespace kampus {

void TransportAutoDetect::Awake() {
    auto* manager = gameObject().GetComponent<net::NetworkManager>();
    if (!manager) {
        Log::Warn("TransportAutoDetect: no networking component on " + gameObject().name);
        return;
    }
    manager->client().SetTransport(forceWebGL ? net::TransportKind::WebSocket : net::TransportKind::Udp);
}

}  // namespace kampus
