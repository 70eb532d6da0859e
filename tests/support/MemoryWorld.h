// A server engine and client engines in one test process, joined over the in-memory link: every
// engine runs the same scene builder and player object, and one step moves all their clocks and the
// link's together, so a test on lost, late or reordered packets is exact and repeatable.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/NetworkObject.h"
#include "tests/support/MemoryLink.h"
#include "tests/support/TempDir.h"

namespace kampus::test {

class MemoryWorld {
public:
    // `buildScene` makes the scene objects on every engine, after the NetworkManager that the world
    // adds with `playerPrefab`.
    MemoryWorld(int clients, const std::function<void(Engine&)>& buildScene,
                std::function<GameObject&(Engine&)> playerPrefab, unsigned seed = 1);
    ~MemoryWorld();

    Engine& server() { return *server_; }
    Engine& client(int i) { return *clients_.at(std::size_t(i)); }
    static net::NetworkManager& managerOf(Engine& e) { return *net::NetworkManager::Find(e); }
    MemoryNetwork& link() { return link_; }
    double now() const { return now_; }

    // Frames of `dt` on every engine (server first) and on the link, for `seconds` of time.
    void step(double seconds, double dt = 1.0 / 60.0);
    // Steps until `done` holds; false after `maxSeconds`.
    bool stepUntil(const std::function<bool()>& done, double maxSeconds = 10, double dt = 1.0 / 60.0);
    // Connects client `i` and steps until the server and that client hold its player.
    bool connect(int i);

    // The copy in `e` of the player object that client `i` owns, or null.
    net::NetworkObject* playerIn(Engine& e, int i);

private:
    TempDir dir_;
    double now_ = 0;
    MemoryNetwork link_;
    std::unique_ptr<Engine> server_;
    std::vector<std::unique_ptr<Engine>> clients_;
};

}  // namespace kampus::test
