/*
 * FixedUpdate writes the count on the server and Update reads it on clients, with PlayerCount as
 * the only link between them.
 */
#include "net/PlayerCounter.h"

#include <string>

#include "platform/net/NetworkManager.h"

namespace kampus {

void PlayerCounter::FixedUpdate() {
    if (!IsServer()) return;
    if (auto* manager = networkManager()) PlayerCount.Set(std::int32_t(manager->server().clientCount()));
}

void PlayerCounter::Update() {
    if (!IsClient() || !TextCount) return;
    TextCount->text = label + std::to_string(PlayerCount.value());
}

}  // namespace kampus
