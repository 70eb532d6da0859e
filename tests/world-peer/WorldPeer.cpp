// One real client as its own process, for the end-to-end tests of the shared world: it joins a scene
// server as a guest, plays a short script through the same components a user drives (keys for
// walking, the emote, the seat, the lift buttons, the chat), and prints what it saw of the others
// as one JSON line at the end.
//   e2e_world_peer --server HOST:PORT --scene NAME --name NAME --seconds S --script "STEP; STEP; ..."
// Steps: "wait S", "walk S" (W held), "wave", "sit", "board" (stand in the lift car), "floor N"
// (the car's button for floor N, then go), "chat TEXT", "chat-as NAME TEXT" (a forged sender),
// "chat-burst N PREFIX" (N lines "PREFIX1".."PREFIXN").
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bot/BotOptions.h"
#include "core/AuthManager.h"
#include "core/GameManager.h"
#include "net/ServerInfoManager.h"
#include "platform/engine/Engine.h"
#include "platform/net/NetworkManager.h"
#include "player/ChatSystem.h"
#include "player/PlayerInput.h"
#include "player/PlayerStat.h"
#include "scenes/SceneBuilders.h"
#include "world/KursiHelper.h"
#include "world/LiftButton.h"
#include "world/LiftManager.h"

namespace {

using namespace kampus;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr double kFrame = 1.0 / 30.0;

// A chat line as the user reads it: the markup that sets the sender in bold taken out.
std::string shownText(const std::string& markup) {
    std::string out;
    bool inTag = false;
    for (char c : markup) {
        if (c == '<') inTag = true;
        else if (c == '>') inTag = false;
        else if (!inTag) out += c;
    }
    return out;
}

struct Seen {
    std::string name;
    Vec3 first, last;
    bool sat = false;
    int waves = 0;  // triggers seen on the player's bodies (a wave plays on both)
};

class Peer {
public:
    Peer(const std::string& prefsPath, const std::string& name) : engine_(config(prefsPath)) {
        engine_.MakeCurrent();
        engine_.prefs().SetString("player_name", name);
        engine_.prefs().SetString("token", "");
        auto& session = engine_.CreateObject("AuthManager").AddComponent<AuthManager>();
        session.isGuest = true;
        engine_.FlushPending();
    }

    void enter(const std::string& scene, const std::string& host, std::uint16_t port) {
        engine_.scenes().LoadSceneNow(scene);
        if (auto* info = engine_.FindObjectOfType<ServerInfoManager>(true)) info->debug = true;
        auto* m = net::NetworkManager::Find(engine_);
        m->client().SetClientAddress(host);
        m->client().SetPort(port);
    }

    void frame(double dt) {
        engine_.Frame(dt);
        watch();
    }

    // Blocks until the connection has something to read, or `ms` at most.
    void waitIo(int ms) { engine_.WaitForIo(ms); }

    PlayerStat* own() {
        for (auto* p : engine_.FindObjectsOfType<PlayerStat>(true))
            if (p->IsOwner()) return p;
        return nullptr;
    }

    // Runs one script step; returns the seconds it wants to hold (keys held, or waiting).
    double run(const std::string& step) {
        std::istringstream in(step);
        std::string verb;
        in >> verb;
        std::string rest;
        std::getline(in >> std::ws, rest);
        if (verb == "wait") return std::stod(rest);
        if (verb == "walk") {
            engine_.input().press(Key::W);
            walkingUntil_ = std::stod(rest);
            return walkingUntil_;
        }
        if (verb == "wave") {
            if (auto* p = own()) p->PlayWave();
        } else if (verb == "sit") {
            sit();
        } else if (verb == "board") {
            board();
        } else if (verb == "floor") {
            pressFloor(std::stoi(rest));
        } else if (verb == "chat") {
            if (auto* chat = engine_.FindObjectOfType<ChatSystem>(true)) {
                chat->_textChat->text = rest;
                chat->sendMsg();
            }
        } else if (verb == "chat-as") {
            std::istringstream words(rest);
            std::string forged, text;
            words >> forged;
            std::getline(words >> std::ws, text);
            if (auto* chat = engine_.FindObjectOfType<ChatSystem>(true)) chat->RpcSend(forged, text);
        } else if (verb == "chat-burst") {
            std::istringstream words(rest);
            int n = 0;
            std::string prefix;
            words >> n >> prefix;
            if (auto* chat = engine_.FindObjectOfType<ChatSystem>(true))
                for (int i = 1; i <= n; ++i) {
                    chat->_textChat->text = prefix + std::to_string(i);
                    chat->sendMsg();
                }
        }
        return 0;
    }

    void stopWalking() { engine_.input().release(Key::W); }

    json report() {
        json out;
        auto* m = net::NetworkManager::Find(engine_);
        out["connected"] = m && m->client().started();
        if (auto* p = own()) {
            const Vec3 at = p->gameObject().position();
            out["self"] = {at.x, at.y, at.z};
            out["selfName"] = p->_playerName.value();
            if (auto* input = p->gameObject().GetComponent<PlayerInput>()) out["seated"] = input->Duduk;
        }
        json others = json::array();
        for (auto& [id, s] : seen_)
            others.push_back({{"name", s.name},
                              {"moved", Vec3::distance(s.first, s.last)},
                              {"last", {s.last.x, s.last.y, s.last.z}},
                              {"sat", s.sat},
                              {"waves", s.waves}});
        out["others"] = others;
        json lines = json::array();
        if (auto* chat = engine_.FindObjectOfType<ChatSystem>(true)) {
            for (GameObject* line : chat->_chatQuee)
                if (auto* c = line->GetComponent<ConversationManager>(); c && c->_msg) lines.push_back(shownText(c->_msg->text));
            out["unread"] = chat->chat_notread;
        }
        out["chat"] = lines;
        if (auto* lift = engine_.FindObjectOfType<LiftManager>(true)) {
            out["liftLevel"] = lift->curentLevel.value();
            if (lift->car) out["carY"] = lift->car->position().y;
        }
        return out;
    }

private:
    static EngineConfig config(const std::string& prefsPath) {
        EngineConfig c;
        c.prefsPath = prefsPath;
        c.headless = true;
        c.commandLine = {"e2e_world_peer"};
        return c;
    }

    // What every other player's copy shows: where it went, whether it sat, how often it waved.
    void watch() {
        for (auto* p : engine_.FindObjectsOfType<PlayerStat>(true)) {
            if (p->IsOwner()) continue;
            auto [it, fresh] = seen_.try_emplace(p->OwnerId());
            Seen& s = it->second;
            s.name = p->_playerName.value();
            s.last = p->gameObject().position();
            if (fresh) {
                s.first = s.last;
                for (auto* body : p->_animator)
                    if (body && body->animator)
                        body->animator->triggerSet.Subscribe(
                            [this, id = p->OwnerId()](const std::string& t) {
                                if (t == "Wave") ++seen_[id].waves;
                            },
                            p->lifetime());
            }
            for (auto* body : p->_animator)
                if (body && body->animator && body->animator->GetBool("Sit")) s.sat = true;
        }
    }

    GameObject* nearest(const std::vector<GameObject*>& objects) {
        PlayerStat* p = own();
        if (!p || objects.empty()) return nullptr;
        GameObject* best = objects.front();
        for (GameObject* o : objects)
            if (Vec3::distance(o->position(), p->gameObject().position()) <
                Vec3::distance(best->position(), p->gameObject().position()))
                best = o;
        return best;
    }

    void sit() {
        std::vector<GameObject*> seats;
        for (auto* k : engine_.FindObjectsOfType<KursiHelper>()) seats.push_back(&k->gameObject());
        if (GameObject* seat = nearest(seats)) seat->GetComponent<KursiHelper>()->Duduk();
    }

    void board() {
        auto* lift = engine_.FindObjectOfType<LiftManager>(true);
        PlayerStat* p = own();
        if (!lift || !lift->car || !p) return;
        p->gameObject().SetPosition(lift->car->position() + Vec3{0, 0.2f, 0});
    }

    void pressFloor(int floor) {
        LiftButton* target = nullptr;
        LiftButton* go = nullptr;
        for (auto* b : engine_.FindObjectsOfType<LiftButton>(true)) {
            if (b->isgo && !go) go = b;
            if (!b->isgo && b->floorTarget == floor && !target) target = b;
        }
        if (target) target->AddFloor();
        if (go) go->AddFloor();
    }

    Engine engine_;
    std::map<int, Seen> seen_;
    double walkingUntil_ = 0;
};

std::vector<std::string> steps(const std::string& script) {
    std::vector<std::string> out;
    std::stringstream in(script);
    for (std::string step; std::getline(in, step, ';');) {
        const auto a = step.find_first_not_of(' ');
        if (a != std::string::npos) out.push_back(step.substr(a));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"e2e_world_peer: one scripted client of a scene server"};
    std::string server, scene = "Dalam Gedung", name = "Peer", script;
    double seconds = 20, joinWithin = 20;
    app.add_option("--server", server)->required();
    app.add_option("--scene", scene);
    app.add_option("--name", name);
    app.add_option("--script", script);
    app.add_option("--seconds", seconds);
    CLI11_PARSE(app, argc, argv);
    std::string host;
    std::uint16_t port = 0;
    if (!kampus::bot::ParseServerAddress(server, host, port)) return 2;

    kampus::scenes::registerAll();
    const auto prefs = std::filesystem::temp_directory_path() / ("e2e-peer-" + std::to_string(::getpid()) + ".json");
    Peer peer(prefs.string(), name);
    peer.enter(scene, host, port);

    const auto started = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };
    // The server plays in real time, so this client's engine clock follows its own running time:
    // a frame once a frame's time has passed, and between frames a wait on the connection, which
    // wakes as soon as the server sends something.
    double lastFrame = 0;
    auto frames = [&](double forSeconds) {
        const double until = elapsed() + forSeconds;
        do {
            const double now = elapsed();
            if (now - lastFrame >= kFrame) {
                peer.frame(now - lastFrame);
                lastFrame = now;
            } else {
                peer.waitIo(std::max(1, int((kFrame - (now - lastFrame)) * 1000)));
            }
        } while (elapsed() < until);
    };
    // Joined and placed (the spawn move takes 0.7 s) before the script starts.
    while (!peer.own() && elapsed() < joinWithin) frames(kFrame);
    frames(1.5);
    for (const std::string& step : steps(script)) {
        const double hold = peer.run(step);
        frames(std::max(hold, kFrame * 3));
        peer.stopWalking();
    }
    if (elapsed() < seconds) frames(seconds - elapsed());
    std::cout << peer.report().dump() << std::endl;
    std::filesystem::remove(prefs);
    return 0;
}
