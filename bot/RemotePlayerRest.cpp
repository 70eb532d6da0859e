#include "bot/RemotePlayerRest.h"

#include "platform/engine/GameObject.h"
#include "platform/net/NetworkObject.h"

namespace kampus::bot {

// Start runs after the spawn has set the owner, so the bot's own player is told from the others here.
void RemotePlayerRest::Start() {
    auto* network = gameObject().GetComponent<net::NetworkObject>();
    if (network && !network->IsOwner()) gameObject().SetActive(false);
}

}  // namespace kampus::bot
