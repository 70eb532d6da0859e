// One simulated player: its own engine in the bot process, the same world scene as the server, a
// real client connection, and a random walk of its own player object.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "bot/BotOptions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace kampus {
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

    // One engine frame of `dt` seconds, with this bot's walk.
    void Frame(double dt);
    void WaitForIo(int ms) { engine_.WaitForIo(ms); }

    bool connected() const;
    int disconnects() const { return disconnects_; }
    // The player count its counter shows (-1 before it has one).
    int shownPlayerCount() const;
    double roundTripMs() const;
    bool hasRoundTrip() const;
    std::uint64_t bytesReceived() const;
    std::uint64_t bytesSent() const;
    net::NetworkManager* manager() const;
    Engine& engine() { return engine_; }

private:
    PlayerStat* ownPlayer();
    void walk(double dt);

    Engine engine_;
    bool stand_ = false;
    PlayerStat* own_ = nullptr;  // valid while ownAlive_ is
    std::weak_ptr<void> ownAlive_;
    std::mt19937 random_;
    Vec3 target_;
    bool hasTarget_ = false;
    double sinceArrival_ = 0;
    int disconnects_ = 0;
    bool wasConnected_ = false;
};

}  // namespace kampus::bot
