// The real "MiniGame1" scene in a test engine: a session service (or none), the score rules in a
// settings file, and a fake score API whose two endpoints answer what the test set, remember every
// form posted and can hold an answer back until the test lets it go.
#pragma once

#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AuthManager.h"
#include "core/Settings.h"
#include "minigame/MiniGame1Controller.h"
#include "minigame/MiniGame1GameManager.h"
#include "minigame/PlayerOfflineCharacterController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/http/HttpClient.h"
#include "protocol/MiniGame.h"
#include "scenes/SceneBuilders.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/Pump.h"
#include "tests/support/TempDir.h"

namespace kampus::test {

inline constexpr const char* kKeyWord = "Sembilan";
inline constexpr int kFactor = 7;
inline constexpr int kStep = 3;
inline constexpr const char* kStored = R"({"result":"success","message":"stored"})";
inline constexpr const char* kRefused = R"({"result":"failed","message":"refused"})";
inline std::string bestAnswer(const std::string& score) {
    return R"({"result":"succes","message":"","score":")" + score + R"("})";
}

class FakeScoreApi {
public:
    FakeScoreApi()
        : server_({{protocol::kGetHiScoreUrl, route(protocol::kGetHiScoreUrl)},
                   {protocol::kSetHiScoreUrl, route(protocol::kSetHiScoreUrl)}}) {}
    ~FakeScoreApi() {
        {
            std::lock_guard lock(mutex_);
            held_.clear();
        }
        released_.notify_all();
    }

    void answer(const std::string& endpoint, std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        replies_[endpoint] = {status, std::move(body)};
    }
    // Answers of `endpoint` wait until release(endpoint).
    void hold(const std::string& endpoint) {
        std::lock_guard lock(mutex_);
        held_[endpoint] = true;
    }
    void release(const std::string& endpoint) {
        {
            std::lock_guard lock(mutex_);
            held_.erase(endpoint);
        }
        released_.notify_all();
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
            std::unique_lock lock(mutex_);
            posts_[endpoint].push_back(form);
            released_.wait(lock, [&] { return !held_.count(endpoint); });
            const auto found = replies_.find(endpoint);
            return found == replies_.end() ? FakeReply{404, ""} : found->second;
        };
    }
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, FakeReply> replies_;
    std::map<std::string, bool> held_;
    std::map<std::string, std::vector<FakeForm>> posts_;
    FakeHttpServer server_;  // last: its thread stops before the state it reads goes
};

struct MiniGameOptions {
    bool loggedIn = true;
    bool rules = true;  // the three score settings present
};

struct MiniGameScene {
    using Options = MiniGameOptions;

    explicit MiniGameScene(const std::string& apiRoot, Options options = {}) {
        for (const char* env : {"KAMPUS_API_ROOT", "KAMPUS_MINIGAME_KEY", "KAMPUS_MINIGAME_FACTOR",
                                "KAMPUS_MINIGAME_STEP"})
            ::unsetenv(env);
        nlohmann::json settings{{"api_root", apiRoot}};
        if (options.rules) {
            settings["minigame_key"] = kKeyWord;
            settings["minigame_factor"] = kFactor;  // a number without quotes reads the same
            settings["minigame_step"] = std::to_string(kStep);
        }
        std::ofstream(configDir / "kampus.json") << settings.dump();
        Settings::reload((configDir / "kampus.json").string());
        SceneRegistry::add("MiniGame1", scenes::BuildMiniGame1);
        SceneRegistry::add("Dalam Gedung", [](Engine&) {});
        engine.MakeCurrent();
        engine.prefs().SetString("token", "tok-murid1");
        if (options.loggedIn) {
            auto& session = engine.CreateObject("AuthManager");
            session.DontDestroyOnLoad();
            session.AddComponent<AuthManager>();
        }
        engine.scenes().LoadSceneNow("MiniGame1");
        engine.Frame(0);  // the round starts
        round = engine.FindObjectOfType<MiniGame1Controller>(true);
        game = MiniGame1GameManager::_instace.of(engine);
        player = game->_currentPlayer;
        controller = player->GetComponent<PlayerOfflineCharacterController>();
    }
    ~MiniGameScene() { Settings::reload(""); }

    static constexpr double kFrame = 1.0 / 60;
    // Runs frames until `seconds` of game time have passed since the scene started.
    void runUntil(double seconds) {
        if (seconds > engine.time().time) engine.Advance(seconds - engine.time().time, kFrame);
    }
    // Runs frames until the round has ended (at most `limit` seconds of game time).
    void runToEnd(double limit = 120) {
        while (!round->isend && engine.time().time < limit) engine.Frame(kFrame);
    }
    bool waitIdle() {
        return pumpUntil(engine, [&] { return engine.service<HttpClient>().inFlight() == 0; });
    }
    void tapKey(Key key) {
        engine.input().press(key);
        engine.Frame(kFrame);
        engine.input().release(key);
        engine.Frame(kFrame);
    }
    static bool shown(const GameObject* o) { return o && o->activeInHierarchy(); }
    static bool shown(const Component* c) { return c && c->gameObject().activeInHierarchy(); }

    // The spots left after the placement, and the first one showing a coin or a diamond.
    std::vector<GameObject*> spots() const {
        std::vector<GameObject*> out;
        for (const auto& s : round->coinTransformChild->children())
            if (!s->destroyed()) out.push_back(s.get());
        return out;
    }
    static bool isDiamond(const GameObject& spot) { return spot.child(0).child(1).activeSelf(); }
    GameObject* firstSpot(bool diamond) const {
        for (GameObject* s : spots())
            if (s->activeSelf() && isDiamond(*s) == diamond) return s;
        return nullptr;
    }
    // Stands the player where `spot` hovers and lets the physics notice.
    void walkInto(const GameObject& spot) {
        const Vec3 at = spot.position();
        player->SetPosition({at.x, 0.02f, at.z});
        engine.Advance(0.1, kFrame);
    }

    TempDir configDir;
    TempDir prefsDir;
    Engine engine{testConfig(prefsDir)};
    MiniGame1Controller* round = nullptr;
    MiniGame1GameManager* game = nullptr;
    GameObject* player = nullptr;
    PlayerOfflineCharacterController* controller = nullptr;
};

}  // namespace kampus::test
