// The networked objects of one engine by id. Scene objects take ids in the scene's tree order
// (inactive parts included) as soon as the first of them wakes, so every side that ran the same
// builder agrees; spawned objects are entered by the session that made them.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/Engine.h"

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

private:
    Engine& engine_;
    std::map<std::uint32_t, NetworkObject*> objects_;
    std::vector<NetworkObject*> newSceneObjects_;
    std::uint32_t nextSceneId_ = 0;
};

}  // namespace kampus::net
