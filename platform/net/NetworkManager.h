// The networking component of a scene: placed once, it holds the server side, the client side and
// the tick clock of this engine's session, and drives them from the engine's frame and fixed steps.
//
//   auto& nm = engine.CreateObject("NetworkManager").AddComponent<net::NetworkManager>();
//   nm.playerPrefab = [](Engine& e) -> GameObject& { return PlayerPrefab(e); };
//   nm.server().StartConnection(7770);                 // on the headless server
//   nm.client().SetClientAddress("127.0.0.1"); nm.client().StartConnection();   // on a client
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/net/ClientManager.h"
#include "platform/net/NetTypes.h"
#include "platform/net/ServerManager.h"
#include "platform/net/TimeManager.h"

namespace kampus {
class Engine;
class GameObject;
}  // namespace kampus

namespace kampus::net {

class NetworkManager : public Component {
public:
    NetworkManager();
    ~NetworkManager() override;

    // The manager of this engine's scene, or null.
    static NetworkManager* Find(Engine& engine);

    ServerManager& server() { return server_; }
    ClientManager& client() { return client_; }
    TimeManager& timeManager() { return time_; }
    const ServerManager& server() const { return server_; }
    const ClientManager& client() const { return client_; }
    const TimeManager& timeManager() const { return time_; }

    // Builds the player object (its root carries a NetworkObject); run on the server for every
    // connection and on every client for every spawned player.
    std::function<GameObject&(Engine&)> playerPrefab;

    int tickRate() const { return time_.tickRate(); }
    void SetTickRate(int hz) { time_.SetTickRate(hz); }
    // Least engine seconds between two batches of one object's synchronised variable changes.
    double syncInterval = 0.1;

    bool IsServer() const { return server_.started(); }
    bool IsClient() const { return client_.started(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    class Loop;
    friend class Loop;
    friend class SessionAccess;
    void pollFrame();
    void waitIo(int ms);

    ServerManager server_;
    ClientManager client_;
    TimeManager time_;
    std::unique_ptr<Loop> loop_;
};

}  // namespace kampus::net
