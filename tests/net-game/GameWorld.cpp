/*
 * Runs a scene server and game clients as separate engines in one process and joins them through a
 * local port. A world first takes a port and starts an API whose directory lists it, then puts the
 * API root in the environment, and only then builds the server engine; clients join by loading the
 * same scene. From there stepUntil moves engine time by calling Frame on each listed engine in
 * turn, so one left out of the list stands still.
 */
#include "tests/net-game/GameWorld.h"

#include <httplib.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/Settings.h"
#include "platform/engine/SceneManager.h"
#include "platform/net/NetworkObject.h"
#include "platform/record/Record.h"
#include "protocol/Directory.h"
#include "scenes/SceneBuilders.h"
#include "scenes/WorldBuild.h"
#include "tests/net-game/ServerPort.h"

namespace kampus::test {

void registerNetGameScenes() {
    SceneRegistry::add(scenes::kServerFirstScene, scenes::BuildServerStart);
    SceneRegistry::add("Menu Utama", [](Engine& e) { e.CreateObject("Menu"); });
    SceneRegistry::add("Loby", scenes::BuildLoby);
    SceneRegistry::add("Dalam Gedung", scenes::BuildDalamGedung);
    SceneRegistry::add("TamblinStudio", scenes::BuildTamblinStudio);
    SceneRegistry::add(ServerInfoManager::kClassRoomScene, scenes::BuildRuangKelas);
    SceneRegistry::setBuildList({"Menu Utama", "Loby", "Dalam Gedung", "TamblinStudio"});
}

// `done` is tested before each round, so a condition that already holds costs no frame. `dt` must
// be above zero, or `t` never reaches `maxSeconds`. At 120 seconds and 1/30 steps it gives up
// after about 3600 rounds.
bool stepUntil(const std::vector<Engine*>& engines, const std::function<bool()>& done, double maxSeconds, double dt) {
    for (double t = 0; t < maxSeconds; t += dt) {
        if (done()) return true;
        for (Engine* e : engines) {
            e->Frame(dt);
            e->WaitForIo(1);
        }
    }
    // The last round may have met the condition after the loop's final test.
    return done();
}

void stepFor(const std::vector<Engine*>& engines, double seconds, double dt) {
    stepUntil(engines, [] { return false; }, seconds, dt);
}

// The variable is process-wide and the call overwrites it, so with several APIs the last one named
// wins.
void useApiRoot(const std::string& root) {
    Settings::reload("");
    ::setenv("KAMPUS_API_ROOT", root.c_str(), 1);
}

// The base is constructed first, so root() is known here; engines must be made after this object
// to pick it up.
GameApi::GameApi(std::vector<std::string> extraArgs) : ApiProcess(std::move(extraArgs)) { useApiRoot(this->root()); }

std::string writeServersFile(const TempDir& dir, const std::string& scene, const std::vector<int>& ports) {
    nlohmann::json list = nlohmann::json::array();
    for (int p : ports) list.push_back({{"ip", "127.0.0.1"}, {"port", std::to_string(p)}});
    const std::string path = (dir / "servers.json").string();
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is handed out.
    std::ofstream(path) << nlohmann::json{{scene, list}}.dump();
    return path;
}

Account addAccount(const ApiProcess& api, const std::string& user, const std::string& fullname,
                   const std::string& role) {
    Account a{user + "@kampus.test", fullname, role, ""};
    const std::string password = "rahasia-" + user;
    if (api.runCommand({"user", "add", "--email", a.email, "--password", password, "--username", user, "--fullname",
                        fullname, "--role", role, "--password-cost", "minimal"}) != 0)
        throw std::runtime_error("could not add " + user);
    httplib::Client http("127.0.0.1", api.port());
    auto answer = http.Post("/play/api/token.php", httplib::Params{{"email", a.email}, {"password", password}});
    if (!answer || answer->status != 200) throw std::runtime_error("could not log in " + user);
    // A missing token becomes an empty string and is reported below with the body; a body that is
    // not JSON throws in parse.
    a.token = nlohmann::json::parse(answer->body).value("token", "");
    if (a.token.empty()) throw std::runtime_error("no token for " + user + ": " + answer->body);
    return a;
}

// --- server ----------------------------------------------------------------------------------------

SceneServer::SceneServer(const std::string& scene, int port, std::vector<std::string> extraArgs) : port_(port) {
    EngineConfig config = testConfig(dir_);
    config.headless = true;
    config.commandLine = {"kampus", "-batchmode", "-scene", scene, "-port", std::to_string(port)};
    config.commandLine.insert(config.commandLine.end(), extraArgs.begin(), extraArgs.end());
    engine_ = std::make_unique<Engine>(config);
    engine_->MakeCurrent();
    // The order matters: the first frame brings in the world scene, the time-out is then raised on
    // its manager, and the second frame starts listening with that value in place.
    engine_->scenes().LoadSceneNow(scenes::kServerFirstScene);
    engine_->Frame(0);  // the picker's load happens at the end of the first frame
    // Engine time runs far ahead of real time while tests step it: a client's hello on a busy machine
    // must not miss the handshake time-out, which counts engine seconds.
    if (auto* m = net::NetworkManager::Find(*engine_)) m->server().handshakeTimeout = 600;
    engine_->Frame(0);  // the world scene's server starts listening
}

// Null while the connection has no player object, so tests can poll it with stepUntil until the
// player appears.
PlayerStat* SceneServer::playerOf(int connectionId) {
    auto* object = manager().server().playerObject(connectionId);
    return object ? object->gameObject().GetComponent<PlayerStat>() : nullptr;
}

// --- client ----------------------------------------------------------------------------------------

GameClient::GameClient() {
    engine_ = std::make_unique<Engine>(testConfig(dir_));
    engine_->MakeCurrent();
    session_ = &engine_->CreateObject("AuthManager").AddComponent<AuthManager>();
    engine_->FlushPending();
}

// Clearing the token undoes an earlier asAccount. The name goes into the stored values, so it
// outlasts dropSession, but this call needs session_ and must come before that.
void GameClient::asGuest(const std::string& name) {
    session_->isGuest = true;
    engine_->prefs().SetString("player_name", name);
    engine_->prefs().SetString("token", "");
}

void GameClient::dropSession() {
    session_->gameObject().Destroy();
    session_ = nullptr;
    engine_->Frame(0);
}

// The full name is only what this client claims; the token ties it to the account. Tests change
// fullname afterwards and still expect the account's own name to be shown.
void GameClient::asAccount(const Account& account) {
    session_->isGuest = false;
    session_->fullname = account.fullname;
    engine_->prefs().SetString("token", account.token);
}

void GameClient::dress(const protocol::PlayerAvatarData& look) {
    engine_->prefs().SetString("PlayerAvatarData", record::encode(look));
}

// Each server and client makes its engine current when built, so without this call another engine
// could still be current during the load.
void GameClient::enter(const std::string& scene) {
    engine_->MakeCurrent();
    engine_->scenes().LoadSceneNow(scene);
}

PlayerStat* GameClient::playerOf(int connectionId) {
    for (auto* p : players())
        if (p->OwnerId() == connectionId) return p;
    return nullptr;
}

std::string GameClient::shownPlayerCount() {
    auto* counter = engine_->FindObjectOfType<PlayerCounter>(true);
    if (!counter || !counter->TextCount) return "";
    const std::string& text = counter->TextCount->text;
    // With the label "Pemain: " and the text "Pemain: 2" this gives "2"; a text without the label
    // is returned whole.
    return text.starts_with(counter->label) ? text.substr(counter->label.size()) : text;
}

PlayerAvatar& avatarOf(PlayerStat& stat) { return *stat.gameObject().GetComponent<PlayerAvatar>(); }

// --- one server world ------------------------------------------------------------------------------

OneServerWorld::OneServerWorld()
    : port(freeServerPort()),
      api({"--password-cost", "minimal", "--servers", writeServersFile(dir, kScene, {port})}),
      server(kScene, port) {}

std::vector<Engine*> OneServerWorld::enginesOf(const std::vector<GameClient*>& clients) {
    std::vector<Engine*> all{&server.engine()};
    for (auto* c : clients) all.push_back(&c->engine());
    return all;
}

bool OneServerWorld::joinAll(const std::vector<GameClient*>& clients) {
    for (auto* c : clients) c->enter(kScene);
    // With two clients, each must show "2" and hold two player copies. An extra player on the
    // server would break the match, so further connections belong after joining.
    const std::string count = std::to_string(clients.size());
    return stepUntil(
        enginesOf(clients),
        [&] {
            for (auto* c : clients)
                if (c->shownPlayerCount() != count || c->players().size() != clients.size()) return false;
            return true;
        },
        kPatience);
}

// --- a world on a fake API -------------------------------------------------------------------------

namespace {

std::map<std::string, FakeRoute> withDirectory(std::map<std::string, FakeRoute> routes, int port) {
    const std::string listing =
        R"({"result":"success","address_list":[{"ip":"127.0.0.1","port":")" + std::to_string(port) + R"("}]})";
    // Assignment replaces any directory route the test passed in. The text is captured by value
    // because the route outlives this function.
    routes[protocol::kGetServerAddrUrl] = [listing](const FakeForm&) { return FakeReply{200, listing}; };
    // Unless a test answers it itself, a class room's lookup answers the same server (the room's code
    // and password are not checked).
    const std::string room = R"({"result":"success","ip":"127.0.0.1","port":")" + std::to_string(port) + R"("})";
    routes.emplace(protocol::kGetClassRoomAddrUrl, [room](const FakeForm&) { return FakeReply{200, room}; });
    return routes;
}

}  // namespace

// Members are initialised in declaration order, so port_ is set before withDirectory reads it. The
// server is held by pointer so that it can be built in the body, after the API root is set.
FakeApiWorld::FakeApiWorld(std::map<std::string, FakeRoute> routes, std::string scene)
    : scene_(std::move(scene)), port_(freeServerPort()), api_(withDirectory(std::move(routes), port_)) {
    registerNetGameScenes();
    useApiRoot(api_.root());  // before the server and the clients read their settings
    server_ = std::make_unique<SceneServer>(scene_, port_);
}

std::vector<Engine*> FakeApiWorld::enginesOf(const std::vector<GameClient*>& clients) {
    std::vector<Engine*> all{&server_->engine()};
    for (auto* c : clients) all.push_back(&c->engine());
    return all;
}

bool FakeApiWorld::joinAll(const std::vector<GameClient*>& clients) {
    for (auto* c : clients) c->enter(scene_);
    // Only player copies are compared, not the counter's text as in OneServerWorld, so this does
    // not depend on the scene having a counter.
    return stepUntil(
        enginesOf(clients),
        [&] {
            for (auto* c : clients)
                if (c->players().size() != clients.size()) return false;
            return true;
        },
        kPatience);
}

}  // namespace kampus::test
