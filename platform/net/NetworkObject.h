// The identity of a networked object: one per object tree that the server and its clients each hold
// a copy of. Scene objects (built by the scene builder on every side) belong to nobody and take their
// ids from their order in the scene; spawned objects (one player per connection) get server ids.
//
// Trap: ids of scene objects come from the scene's tree order (inactive objects included), so every
// side must build the scene with the same builder before connecting.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/net/NetTypes.h"

namespace kampus::net {

class NetworkBehaviour;
class NetworkManager;
class ObjectRegistry;

class NetworkObject : public Component {
public:
    static constexpr std::uint32_t kNoId = 0xFFFFFFFFu;
    // Ids at or above this are spawned objects; below are scene objects.
    static constexpr std::uint32_t kFirstSpawnedId = 1u << 24;

    ~NetworkObject() override;

    std::uint32_t objectId() const { return id_; }
    int ownerId() const { return owner_; }
    bool isSceneObject() const { return !spawned_; }

    // The server's copy while the server runs.
    bool IsServer() const;
    // A client's copy while that client's connection stands and the object has arrived.
    bool IsClient() const;
    // A client copy owned by that client's connection.
    bool IsOwner() const;
    // Live in a session on this side (server or client).
    bool IsSpawned() const { return liveOnServer_ || liveOnClient_; }

    // The behaviours of this object's tree, in tree order (their wire numbers).
    const std::vector<NetworkBehaviour*>& behaviours() const { return behaviours_; }
    NetworkManager* networkManager() const { return manager_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class SessionAccess;

    std::vector<NetworkBehaviour*> behaviours_;
    NetworkManager* manager_ = nullptr;
    // Where this object is entered; it leaves on destruction even if it never woke (an object
    // under an inactive parent gets no OnDestroy).
    ObjectRegistry* registry_ = nullptr;
    std::uint32_t id_ = kNoId;
    int owner_ = kNoConnection;
    bool spawned_ = false;       // made by the layer (a player), not by the scene builder
    bool liveOnServer_ = false;
    bool liveOnClient_ = false;
    bool behavioursCollected_ = false;
    double lastSyncSent_ = -1e9;  // unscaled engine time of the last batch of sync var changes
    bool syncDirty_ = false;
};

}  // namespace kampus::net
