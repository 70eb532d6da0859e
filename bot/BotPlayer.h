// One simulated player: its own engine in the bot process, the same world scene as the server, a
// real client connection, a wander written into its player's input values (the real controller
// moves the body) and, when asked, a chat line every so often through the scene's chat.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "bot/BotOptions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace kampus {
class ChatSystem;
class PlayerInput;
class PlayerStat;
namespace net {
class NetworkManager;
}
}  // namespace kampus

namespace kampus::bot {

class BotPlayer {
public:
    // `prefsPath` is this bot's own store of values; `token` may be empty (a guest).
    BotPlayer(int index, const BotOptions& options, const std::string& prefsPath, const std::string& token);
    ~BotPlayer();
    BotPlayer(const BotPlayer&) = delete;
    BotPlayer& operator=(const BotPlayer&) = delete;

    // One engine frame of `dt` seconds, with this bot's input and chat.
    void Frame(double dt);
    void WaitForIo(int ms) { engine_.WaitForIo(ms); }

    bool connected() const;
    int disconnects() const { return disconnects_; }
    // The player count its counter shows (-1 before it has one).
    int shownPlayerCount() const;
    // The round trip of the newest ping answer, once per answer: false when none came since the last call.
    bool takeRoundTrip(double& ms);
    std::uint64_t bytesReceived() const;
    std::uint64_t bytesSent() const;
    net::NetworkManager* manager() const;
    Engine& engine() { return engine_; }

private:
    PlayerStat* ownPlayer();
    PlayerInput* ownInput();
    void steer(double dt);
    void standStill(double dt);
    void chat(double dt);

    Engine engine_;
    bool stand_ = false;
    bool stood_ = false;
    double chatEvery_ = 0;
    std::string name_;
    ChatSystem* chat_ = nullptr;
    double sinceChat_ = 0;
    int chatLines_ = 0;
    double sinceTarget_ = 0;
    PlayerStat* own_ = nullptr;  // valid while ownAlive_ is
    std::weak_ptr<void> ownAlive_;
    std::mt19937 random_;
    Vec3 target_;
    bool hasTarget_ = false;
    double sinceArrival_ = 0;
    int disconnects_ = 0;
    int roundTripsTaken_ = 0;
    bool wasConnected_ = false;
};

}  // namespace kampus::bot
