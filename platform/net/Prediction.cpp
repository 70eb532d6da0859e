/*
 * Connects the prediction templates to the network layer through the behaviour they belong to: the
 * current tick, the owner check and unreliable sends in both directions.
 */
#include "platform/net/Prediction.h"

#include "platform/net/NetworkManager.h"

namespace kampus::net {

std::uint32_t PredictionLink::tick() const {
    NetworkManager* m = behaviour_.networkManager();
    // Without a manager the tick reads as 0.
    return m ? m->timeManager().tick() : 0;
}

bool PredictionLink::serverWithConnectedOwner() const {
    NetworkManager* m = behaviour_.networkManager();
    const int owner = behaviour_.OwnerId();
    return m && behaviour_.IsServer() && owner != kNoConnection && m->server().hasClient(owner);
}

void PredictionLink::sendToServer(std::vector<std::uint8_t> payload) {
    behaviour_.SendToServer(std::move(payload), Channel::Unreliable);
}

void PredictionLink::sendToOwner(std::vector<std::uint8_t> payload) {
    const int owner = behaviour_.OwnerId();
    // The filter passes the owner's connection alone, so other observers do not receive the state.
    behaviour_.SendToObserversWhere(std::move(payload), Channel::Unreliable, kNoConnection,
                                    [owner](int connection, const NetworkObject*) { return connection == owner; });
}

}  // namespace kampus::net
