// A server engine and three client engines in one process, each with a NetworkManager and the same
// small scene: a shared board (scene object with calls and variables), a lift moved by the server,
// and a player prefab with a name, an owner-driven transform and a replicated animator.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/net/Messages.h"
#include "platform/net/NetworkAnimator.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/NetworkObject.h"
#include "platform/net/NetworkTransform.h"
#include "platform/net/Rpc.h"
#include "platform/net/SyncVar.h"
#include "tests/net/RawPeer.h"
#include "tests/support/Pump.h"
#include "tests/support/TempDir.h"

namespace kampus::test {

// The scene object: anyone may post a line, the server relays it to every observer.
class Board : public net::NetworkBehaviour {
public:
    net::SyncVar<std::int32_t> count{this};
    net::SyncVar<std::string> title{this, "welcome"};
    net::ServerRpc<std::string, std::string> Post{this, &Board::OnPost, net::RequireOwnership::No};
    net::ObserversRpc<std::string, std::string> Heard{this, &Board::OnHeard};

    // A call whose work runs on after its handler (as an API lookup would).
    net::ServerRpc<std::int32_t> Lookup{this, &Board::OnLookup, net::RequireOwnership::No};

    std::vector<std::string> lines;  // what this copy heard, "name:text"
    int lastCaller = -2;
    std::vector<net::CallTicket> lookups;  // server: work still running, one ticket each
    int refusedLookups = 0;

private:
    void OnPost(const std::string& name, const std::string& text) {
        lastCaller = CallerId();
        Heard(name, text);
    }
    void OnLookup(std::int32_t) {
        auto ticket = TakeCallTicket();
        if (!ticket) {
            ++refusedLookups;
            return;
        }
        lookups.push_back(std::move(ticket));
    }
    void OnHeard(const std::string& name, const std::string& text) { lines.push_back(name + ":" + text); }
};

// A scene object on an inactive object (a closed panel): it is networked all the same.
class Notice : public net::NetworkBehaviour {
public:
    net::SyncVar<std::string> text{this};
};

class Player : public net::NetworkBehaviour {
public:
    net::ServerRpc<std::string> ChangeName{this, &Player::OnChangeName, net::RequireOwnership::Yes};
    net::ServerRpc<std::int32_t> Poke{this, &Player::OnPoke, net::RequireOwnership::No};
    net::SyncVar<std::string> playerName{this};
    net::SyncVar<std::int32_t> pokes{this};

    int lastCaller = -2;
    int clientStarts = 0;
    int serverStarts = 0;
    int clientStops = 0;

    void OnStartServer() override { ++serverStarts; }
    void OnStartClient() override { ++clientStarts; }
    void OnStopClient() override { ++clientStops; }

private:
    void OnChangeName(const std::string& name) {
        lastCaller = CallerId();
        playerName.Set(name);
    }
    void OnPoke(std::int32_t by) {
        lastCaller = CallerId();
        pokes.Set(pokes.value() + by);
    }
};

GameObject& buildPlayer(Engine& engine);
void buildScene(Engine& engine);

class NetFixture : public ::testing::Test {
protected:
    NetFixture();
    ~NetFixture() override;

    net::NetworkManager& managerOf(Engine& e) { return *net::NetworkManager::Find(e); }
    // Connects a client and pumps until both ends know it (and every engine has its player).
    void connect(Engine& client, net::TransportKind transport = net::TransportKind::Udp);
    void disconnect(Engine& client);
    // The hello an honest client of `e`'s scene says.
    static net::HelloMessage helloOf(Engine& e);
    // A raw peer through the handshake: the server counts it as a client with a player.
    std::unique_ptr<RawPeer> joinRaw();
    // Starts the server again on fresh ports with settings changed by `configure` (clients follow).
    void restartServer(const std::function<void(net::ServerManager&)>& configure);
    // Frames of engine time on every engine in turn, so packets flow while the clocks move.
    void advanceAll(double seconds);
    // Frames of 1/60 s on every engine, with short waits for I/O between, until `done` holds;
    // false after `maxSeconds` of engine time.
    bool advanceUntil(const std::function<bool()>& done, double maxSeconds = 5.0);
    bool pump(const std::function<bool()>& done, int maxRounds = 5000) {
        return pumpUntil({server.get(), c1.get(), c2.get(), c3.get()}, done, maxRounds);
    }

    static std::vector<Player*> players(Engine& e) { return e.FindObjectsOfType<Player>(true); }
    // The player copy in `e` owned by `client`'s connection.
    Player* playerOf(Engine& e, Engine& client);
    static Board& board(Engine& e) { return *e.FindObjectOfType<Board>(true); }
    static GameObject& lift(Engine& e) { return *e.Find("Lift"); }

    TempDir dir;
    std::unique_ptr<Engine> server, c1, c2, c3;
    std::uint16_t udpPort = 0;
    std::uint16_t wsPort = 0;
};

}  // namespace kampus::test
