#include "bot/BotPlayer.h"

#include "core/AuthManager.h"
#include "net/PlayerCounter.h"
#include "net/ServerInfoManager.h"
#include "platform/net/NetworkManager.h"
#include "player/PlayerPrefab.h"
#include "scenes/WorldNetworking.h"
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

constexpr float kWalkSpeed = 2.0f;      // metres per second
constexpr float kWalkRadius = 12.0f;    // around the spawn point
constexpr double kSettleSeconds = 1.0;  // the spawn transfer takes 0.7 s; walk after it

// Each bot of a local run sends from its own loopback address (all of 127/8 reaches this host), so
// the server's limit of connections per address treats them as the separate players they stand for.
std::string loopbackAddressOf(int index) {
    return "127.1." + std::to_string(index / 250) + "." + std::to_string(index % 250 + 1);
}

}  // namespace

BotPlayer::BotPlayer(int index, const BotOptions& options, const std::string& prefsPath, const std::string& token)
    : engine_(botConfig(prefsPath)), random_(std::uint32_t(0x9e3779b9u * std::uint32_t(index + 1))) {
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
        // A bot draws nothing: its players need no avatar meshes, which would cost every frame.
        m->playerPrefab = scenes::ChoosePlayerPrefab(PlayerBodies::Bare);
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

double BotPlayer::roundTripMs() const { return manager() ? manager()->timeManager().RoundTripTime() : 0; }
bool BotPlayer::hasRoundTrip() const { return manager() && manager()->timeManager().roundTripSamples() > 0; }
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
    engine_.Frame(dt);
    walk(dt);
}

void BotPlayer::walk(double dt) {
    PlayerStat* own = ownPlayer();
    if (!own) {
        sinceArrival_ = 0;
        hasTarget_ = false;
        return;
    }
    sinceArrival_ += dt;
    if (sinceArrival_ < kSettleSeconds) return;
    GameObject& body = own->gameObject();
    const Vec3 at = body.position();
    if (!hasTarget_ || Vec3::distance(at, target_) < 0.5f) {
        std::uniform_real_distribution<float> offset(-kWalkRadius, kWalkRadius);
        target_ = PlayerStat::kSpawnPoint + Vec3{offset(random_), 0, offset(random_)};
        hasTarget_ = true;
    }
    Vec3 step = target_ - at;
    step.y = 0;
    const float length = step.length();
    const float move = std::min(length, kWalkSpeed * float(dt));
    if (length < 1e-4f) return;
    body.SetPosition(at + step * (move / length));
    body.SetRotation(Quat::lookRotation(step));
}

}  // namespace kampus::bot
