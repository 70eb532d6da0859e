// Scene servers and game clients in one test process: a headless server engine started from the
// server command line, and client engines with their own stored values and session, joined through
// the real discovery against a real kampus-api. Engine time is stepped; real sockets are waited on.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AuthManager.h"
#include "net/PlayerCounter.h"
#include "net/ServerInfoManager.h"
#include "net/UpdateConnectionStatus.h"
#include "platform/engine/Engine.h"
#include "platform/net/NetworkManager.h"
#include "player/PlayerAvatar.h"
#include "player/PlayerStat.h"
#include "protocol/Avatar.h"
#include "scenes/WorldNetworking.h"
#include "tests/support/ApiProcess.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/TempDir.h"

namespace kampus::test {

// Registers the scenes these tests load.
void registerNetGameScenes();

// Engine seconds the tests allow for something that waits on real peers (connections, API answers):
// stepped engine time runs far ahead of real time, and a busy machine answers slowly.
inline constexpr double kPatience = 120;

// Frames of `dt` engine seconds on every engine in turn, each followed by a short bounded wait on
// its sockets, until `done` holds; false when `maxSeconds` of engine time passed first.
bool stepUntil(const std::vector<Engine*>& engines, const std::function<bool()>& done, double maxSeconds,
               double dt = 1.0 / 30.0);
void stepFor(const std::vector<Engine*>& engines, double seconds, double dt = 1.0 / 30.0);

// Points the engines' settings (API host root) at `root`: engines made afterwards talk to it.
void useApiRoot(const std::string& root);

// A kampus-api that the engines' settings (API host root) point at while it runs.
class GameApi : public ApiProcess {
public:
    explicit GameApi(std::vector<std::string> extraArgs);
};
// Writes a servers file for `--servers`: one scene, its servers on 127.0.0.1 at these ports.
std::string writeServersFile(const TempDir& dir, const std::string& scene, const std::vector<int>& ports);

// An account made with the API's command line, and a login token for it.
struct Account {
    std::string email, fullname, role, token;
};
Account addAccount(const ApiProcess& api, const std::string& user, const std::string& fullname, const std::string& role);

class SceneServer {
public:
    // Starts like `kampus -batchmode -scene SCENE -port PORT [extra…]`: the first scene, then the pick.
    SceneServer(const std::string& scene, int port, std::vector<std::string> extraArgs = {});
    Engine& engine() { return *engine_; }
    net::NetworkManager& manager() { return *net::NetworkManager::Find(*engine_); }
    int port() const { return port_; }
    // The server's copy of the player of a connection.
    PlayerStat* playerOf(int connectionId);

private:
    TempDir dir_;
    int port_;
    std::unique_ptr<Engine> engine_;
};

class GameClient {
public:
    GameClient();
    Engine& engine() { return *engine_; }
    AuthManager& session() { return *session_; }

    void asGuest(const std::string& name);
    // Removes the session service (a client whose session object is missing).
    void dropSession();
    void asAccount(const Account& account);
    // What the customisation screen would have stored.
    void dress(const protocol::PlayerAvatarData& look);
    // Loads the world scene (discovery starts at the first frame).
    void enter(const std::string& scene);

    net::NetworkManager* manager() { return net::NetworkManager::Find(*engine_); }
    ServerInfoManager* serverInfo() { return engine_->FindObjectOfType<ServerInfoManager>(true); }
    UpdateConnectionStatus* status() { return engine_->FindObjectOfType<UpdateConnectionStatus>(true); }
    bool connected() { return manager() && manager()->client().started(); }
    int connectionId() { return manager() ? manager()->client().connectionId() : -1; }
    // Every player copy in this client, and the one a connection owns.
    std::vector<PlayerStat*> players() { return engine_->FindObjectsOfType<PlayerStat>(true); }
    PlayerStat* playerOf(int connectionId);
    PlayerStat* own() { return playerOf(connectionId()); }
    // The number the player counter shows, without its label ("" before the scene has one).
    std::string shownPlayerCount();

private:
    TempDir dir_;
    std::unique_ptr<Engine> engine_;
    AuthManager* session_ = nullptr;
};

PlayerAvatar& avatarOf(PlayerStat& stat);

// A kampus-api whose directory lists one "Loby" server, and that server running.
class OneServerWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerNetGameScenes(); }
    OneServerWorld();

    // The server's engine and the clients' engines.
    std::vector<Engine*> enginesOf(const std::vector<GameClient*>& clients);
    // Enters every client into the scene and steps until each one shows every player (and the count).
    bool joinAll(const std::vector<GameClient*>& clients);

    static constexpr const char* kScene = "Loby";
    TempDir dir;
    int port;
    GameApi api;
    SceneServer server;
};

// One server of `scene` (registered beforehand) and its clients on a fake API instead of kampus-api:
// the directory (and the class-room lookup) lists the server and `routes` answer the other
// endpoints, so a test sees every request the server and the clients make.
class FakeApiWorld {
public:
    explicit FakeApiWorld(std::map<std::string, FakeRoute> routes, std::string scene = "Loby");
    SceneServer& server() { return *server_; }
    FakeHttpServer& api() { return api_; }
    // Enters the clients and steps until each one shows every player.
    bool joinAll(const std::vector<GameClient*>& clients);
    std::vector<Engine*> enginesOf(const std::vector<GameClient*>& clients);

private:
    std::string scene_;
    int port_;
    FakeHttpServer api_;
    std::unique_ptr<SceneServer> server_;
};

}  // namespace kampus::test
