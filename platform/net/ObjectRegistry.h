// The networked objects of one engine by id. Scene objects take ids in the scene's tree order
// (inactive parts included) as soon as the first of them wakes, so every side that ran the same
// builder agrees; spawned objects are entered by the session that made them.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/net/NetworkBehaviour.h"

namespace kampus::net {

class NetworkObject;
class NetworkManager;

class ObjectRegistry : public EngineService {
public:
    explicit ObjectRegistry(Engine& engine) : engine_(engine) {}

    // The scene's manager (set by it while it lives).
    NetworkManager* manager = nullptr;
    // Set while the layer builds a spawned object: its NetworkObject must not take a scene id.
    bool buildingSpawn = false;

    void objectAwake(NetworkObject& object);
    void objectDestroyed(NetworkObject& object);
    // Gives every scene object of the tree that has none its id.
    void assignSceneIds();
    void addSpawned(NetworkObject& object, std::uint32_t id);
    void remove(NetworkObject& object);

    NetworkObject* find(std::uint32_t id) const;
    // In id order.
    std::vector<NetworkObject*> sceneObjects() const;
    std::vector<NetworkObject*> spawnedObjects() const;
    std::vector<NetworkObject*> all() const;
    // A fingerprint of the scene objects by id, with their object names and behaviour types: a
    // client and a server agree on it only when their ids stand for the same objects.
    std::uint64_t sceneDigest() const;
    // Scene objects given ids since the last call (a running server starts them).
    std::vector<NetworkObject*> takeNewSceneObjects();

    // Runs `tick` for each active and enabled behaviour, in id order, of the objects `live` accepts,
    // skipping behaviours that do nothing on a tick. The list of those that may is kept between
    // ticks and made again only when objects come or go: a crowd's tick walks no map.
    template <class Live, class Tick>
    void forEachTicker(Live live, Tick tick);

private:
    struct Ticker {
        NetworkObject* object;
        NetworkBehaviour* behaviour;
    };
    void listTickers();
    static bool tickUnused(const NetworkBehaviour& b);

    Engine& engine_;
    std::map<std::uint32_t, NetworkObject*> objects_;
    std::uint64_t version_ = 0, tickersVersion_ = ~std::uint64_t(0);  // counts the comings and goings
    std::vector<Ticker> tickers_;
    std::vector<NetworkObject*> newSceneObjects_;
    std::uint32_t nextSceneId_ = 0;
};

template <class Live, class Tick>
void ObjectRegistry::forEachTicker(Live live, Tick tick) {
    if (tickersVersion_ != version_) listTickers();
    const std::uint64_t listed = version_;
    std::size_t kept = 0;
    for (std::size_t i = 0, n = tickers_.size(); i < n; ++i) {
        const Ticker t = tickers_[i];
        if (live(*t.object) && t.behaviour->isActiveAndEnabled()) tick(*t.behaviour);
        if (!tickUnused(*t.behaviour)) tickers_[kept++] = t;
    }
    // Objects that came or went during the ticks are listed afresh next time.
    if (version_ == listed) tickers_.resize(kept);
}

}  // namespace kampus::net
