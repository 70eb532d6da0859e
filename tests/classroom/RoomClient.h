// A client engine with the main world's class-room window: the session service with its loading
// animation, the game state with a current player of a given role, and a fake API answering the
// four room operations with whatever the test set (and remembering every form posted to them).
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "classroom/ClassRoomPanelManager.h"
#include "core/AuthManager.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/http/HttpClient.h"
#include "player/PlayerStat.h"
#include "protocol/ClassRoom.h"
#include "scenes/prefabs/ClassRoomPanelPrefab.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/Pump.h"
#include "tests/support/TempDir.h"

namespace kampus::test {

inline constexpr const char* kNoRoom = R"({"result":"failed","message":"no room"})";
inline constexpr const char* kDone = R"({"result":"success","message":"ok"})";
inline constexpr const char* kRefused = R"({"result":"failed","message":"refused"})";
inline std::string roomAnswer(const std::string& port) {
    return R"({"result":"success","message":"","ip":"127.0.0.1","room_creator":"dosen1","port":")" + port +
           R"(","room_vc_token":"","room_meet_code":"K7QX2M","room_meet_pw":"r9Tz4w"})";
}

class FakeRoomApi {
public:
    FakeRoomApi()
        : server_({{protocol::kCreateClassRoomUrl, route(protocol::kCreateClassRoomUrl)},
                   {protocol::kDeleteClassRoomUrl, route(protocol::kDeleteClassRoomUrl)},
                   {protocol::kGetMyClassRoomInfoUrl, route(protocol::kGetMyClassRoomInfoUrl)},
                   {protocol::kGetClassRoomInfoUrl, route(protocol::kGetClassRoomInfoUrl)}}) {}

    // The next answers of an endpoint (until changed); set only while no request is in flight.
    void answer(const std::string& endpoint, std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        replies_[endpoint] = {status, std::move(body)};
    }
    std::vector<FakeForm> posts(const std::string& endpoint) const {
        std::lock_guard lock(mutex_);
        const auto found = posts_.find(endpoint);
        return found == posts_.end() ? std::vector<FakeForm>{} : found->second;
    }
    std::string root() const { return server_.root(); }

private:
    FakeRoute route(std::string endpoint) {
        return [this, endpoint](const FakeForm& form) {
            std::lock_guard lock(mutex_);
            posts_[endpoint].push_back(form);
            const auto found = replies_.find(endpoint);
            return found == replies_.end() ? FakeReply{404, ""} : found->second;
        };
    }
    mutable std::mutex mutex_;
    std::map<std::string, FakeReply> replies_;
    std::map<std::string, std::vector<FakeForm>> posts_;
    FakeHttpServer server_;  // last: its thread stops before the state it reads goes
};

struct RoomClient {
    RoomClient(const std::string& root, const std::string& role) {
        engine.MakeCurrent();
        auto& session = engine.CreateObject("AuthManager");
        auth = &session.AddComponent<AuthManager>();
        auth->LoadingAnim = &session.AddChild("LoadingAnim");
        auth->LoadingAnim->SetActive(false);
        auth->username = "dosen1";
        engine.prefs().SetString("token", "tok-dosen1");
        game = &engine.CreateObject("GameManager").AddComponent<GameManager>();
        auto& player = engine.CreateObject("Player");
        player.AddComponent<PlayerStat>()._playerRoleClient = role;
        game->_currentPlayer = &player;
        rooms = &scenes::ClassRoomPanelPrefab(engine);
        rooms->domainSetting = DomainSetting::forRoots({root, root, root});
        engine.Frame(0);
    }

    bool loading() const { return auth->LoadingAnim->activeSelf(); }
    // Until every request has been answered and its continuation has run.
    bool waitIdle() {
        return pumpUntil(engine, [&] { return engine.service<HttpClient>().inFlight() == 0; });
    }
    static bool shown(const GameObject* o) { return o && o->activeSelf(); }
    static bool shown(const Component* c) { return c && c->gameObject().activeSelf(); }

    TempDir dir;
    Engine engine{testConfig(dir)};
    AuthManager* auth = nullptr;
    GameManager* game = nullptr;
    ClassRoomPanelManager* rooms = nullptr;
};

}  // namespace kampus::test
