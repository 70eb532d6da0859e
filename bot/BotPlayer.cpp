#include "bot/BotPlayer.h"

#include <algorithm>
#include <cmath>

#include "bot/RemotePlayerRest.h"
#include "core/AuthManager.h"
#include "net/PlayerCounter.h"
#include "net/ServerInfoManager.h"
#include "platform/net/NetworkManager.h"
#include "player/PlayerPrefab.h"
#include "scenes/WorldNetworking.h"
#include "player/BodyTransfer.h"
#include "player/ChatSystem.h"
#include "player/PlayerInput.h"
#include "player/PlayerStat.h"

namespace kampus::bot {
namespace {

EngineConfig botConfig(const std::string& prefsPath) {
    EngineConfig c;
    c.prefsPath = prefsPath;
    c.headless = true;
    c.commandLine = {"kampus-bot"};
    return c;
}

constexpr float kWalkRadius = 12.0f;     // around the spawn point
constexpr double kSettleSeconds = 1.0;   // the spawn transfer takes 0.7 s; walk after it
constexpr float kArrivedWithin = 1.0f;   // metres
constexpr double kGiveUpSeconds = 15;    // a point behind a wall is given up for another
constexpr float kFullTurnBelowDegrees = 45;  // the look input is full beyond this angle
constexpr float kWalkWithinDegrees = 60;     // walks while the point is this close ahead

// Each bot of a local run sends from its own loopback address (all of 127/8 reaches this host), so
// the server's limit of connections per address treats them as the separate players they stand for.
std::string loopbackAddressOf(int index) {
    return "127.1." + std::to_string(index / 250) + "." + std::to_string(index % 250 + 1);
}

}  // namespace

BotPlayer::BotPlayer(int index, const BotOptions& options, const std::string& prefsPath, const std::string& token)
    : engine_(botConfig(prefsPath)),
      stand_(options.stand),
      chatEvery_(options.chatEvery),
      name_("Bot " + std::to_string(index)),
      random_(std::uint32_t(0x9e3779b9u * std::uint32_t(index + 1))) {
    engine_.MakeCurrent();
    auto& prefs = engine_.prefs();
    prefs.SetString("player_name", "Bot " + std::to_string(index));
    prefs.SetString("token", token);
    auto& session = engine_.CreateObject("AuthManager").AddComponent<AuthManager>();
    session.isGuest = token.empty();
    session.fullname = "Bot " + std::to_string(index);  // the server uses the account's name instead
    engine_.FlushPending();

    engine_.scenes().LoadSceneNow(options.scene);
    // Straight to the given server: the bot is told where it is, it does not ask the directory.
    if (auto* info = engine_.FindObjectOfType<ServerInfoManager>(true)) info->debug = true;
    if (auto* m = manager()) {
        // A bot draws nothing: its players need no avatar meshes, which would cost every frame, and
        // the other players' copies rest.
        m->playerPrefab = [bare = scenes::ChoosePlayerPrefab(PlayerBodies::Bare)](Engine& e) -> GameObject& {
            GameObject& root = bare(e);
            root.AddComponent<RemotePlayerRest>();
            return root;
        };
        m->client().SetClientAddress(options.host);
        m->client().SetPort(options.port);
        if (options.host.starts_with("127.")) m->client().SetLocalAddress(loopbackAddressOf(index));
        m->client().onClientConnectionState.Subscribe([this](net::LocalConnectionState s) {
            if (s == net::LocalConnectionState::Started) wasConnected_ = true;
            if (s == net::LocalConnectionState::Stopped && wasConnected_) {
                ++disconnects_;
                wasConnected_ = false;
            }
        });
    }
}

BotPlayer::~BotPlayer() {
    engine_.MakeCurrent();
    if (auto* m = manager()) m->client().StopConnection();
}

net::NetworkManager* BotPlayer::manager() const { return net::NetworkManager::Find(const_cast<Engine&>(engine_)); }

bool BotPlayer::connected() const {
    auto* m = manager();
    return m && m->client().started();
}

int BotPlayer::shownPlayerCount() const {
    auto* counter = engine_.FindObjectOfType<PlayerCounter>(true);
    return counter ? counter->PlayerCount.value() : -1;
}

bool BotPlayer::takeRoundTrip(double& ms) {
    auto* m = manager();
    if (!m || m->timeManager().roundTripSamples() == roundTripsTaken_) return false;
    roundTripsTaken_ = m->timeManager().roundTripSamples();
    ms = m->timeManager().lastRoundTripSample();
    return true;
}
std::uint64_t BotPlayer::bytesReceived() const { return manager() ? manager()->client().bytesReceived() : 0; }
std::uint64_t BotPlayer::bytesSent() const { return manager() ? manager()->client().bytesSent() : 0; }

PlayerStat* BotPlayer::ownPlayer() {
    auto* m = manager();
    if (!m || !m->client().started()) return nullptr;
    if (own_ && !ownAlive_.expired()) return own_;
    own_ = nullptr;
    // Looked up until found, then kept: a search of a crowded scene every frame costs more than the walk.
    for (auto* p : engine_.FindObjectsOfType<PlayerStat>(true))
        if (p->IsOwner()) {
            own_ = p;
            ownAlive_ = p->lifetime();
        }
    return own_;
}

void BotPlayer::Frame(double dt) {
    if (stand_) standStill(dt);
    else steer(dt);
    engine_.Frame(dt);
    chat(dt);
}

PlayerInput* BotPlayer::ownInput() {
    PlayerStat* own = ownPlayer();
    PlayerInput* input = own ? own->gameObject().GetComponent<PlayerInput>() : nullptr;
    // The bot writes the values itself; the component would overwrite them from the keyboard.
    if (input && input->enabled()) input->SetEnabled(false);
    return input;
}

// Wandering as a player does: turn towards a point near the spawn with the look input, walk once
// roughly facing it, pick another on arrival. The real controller moves the body from these values.
void BotPlayer::steer(double dt) {
    PlayerInput* input = ownInput();
    if (!input) {
        sinceArrival_ = 0;
        hasTarget_ = false;
        return;
    }
    input->Horizontal = input->Vertical = input->CamH = input->CamV = 0;
    sinceArrival_ += dt;
    if (sinceArrival_ < kSettleSeconds) return;
    const GameObject& body = input->gameObject();
    const Vec3 at = body.position();
    Vec3 toTarget = target_ - at;
    toTarget.y = 0;
    if (!hasTarget_ || toTarget.length() < kArrivedWithin || sinceTarget_ > kGiveUpSeconds) {
        std::uniform_real_distribution<float> offset(-kWalkRadius, kWalkRadius);
        target_ = PlayerStat::kSpawnPoint + Vec3{offset(random_), 0, offset(random_)};
        hasTarget_ = true;
        sinceTarget_ = 0;
        return;
    }
    sinceTarget_ += dt;
    Vec3 forward = body.forward();
    forward.y = 0;
    if (forward.length() < 1e-4f) return;
    // Signed angle from the facing to the target about the vertical, in degrees.
    const Vec3 f = forward.normalized(), t = toTarget.normalized();
    const float angle = std::atan2(f.z * t.x - f.x * t.z, f.x * t.x + f.z * t.z) * 57.29578f;
    input->CamH = std::clamp(angle / kFullTurnBelowDegrees, -1.f, 1.f);
    input->Vertical = std::abs(angle) < kWalkWithinDegrees ? 1.f : 0.f;
}

// A standing bot measures the connection alone: once the spawn transfer is over its body's
// movement (the controller and its collider) is switched off, so that a process holds many.
void BotPlayer::standStill(double dt) {
    PlayerStat* own = ownPlayer();
    if (!own) {
        sinceArrival_ = 0;
        stood_ = false;
        return;
    }
    sinceArrival_ += dt;
    if (stood_ || sinceArrival_ < kSettleSeconds) return;
    SetBodyMovementEnabled(own->gameObject(), false);
    stood_ = true;
}

void BotPlayer::chat(double dt) {
    if (chatEvery_ <= 0 || !connected()) return;
    sinceChat_ += dt;
    if (sinceChat_ < chatEvery_) return;
    sinceChat_ = 0;
    if (!chat_) chat_ = engine_.FindObjectOfType<ChatSystem>(true);
    if (!chat_ || !chat_->_textChat) return;
    // Through the chat's own field and send, as a player types a line.
    chat_->_textChat->text = "halo dari " + name_ + " #" + std::to_string(++chatLines_);
    chat_->sendMsg();
}

}  // namespace kampus::bot
