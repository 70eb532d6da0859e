/*
 * The server decides a player's name and role, and the clients ask for them and show them. When
 * the owner's copy starts, it sends a name and then the login token. The server checks the name
 * through the API before setting the synced _playerName, and looks the token up for the role and
 * the account. Once an account is found, nameFromAccount_ shuts out later name requests, including
 * a check still running. Clients poll the synced name each frame for the tag, while the owner also
 * reads the emote keys.
 */
#include "player/PlayerStat.h"

#include <cmath>

#include "core/AuthManager.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/OrbitCamera.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "player/BodyTransit.h"
#include "player/ButtonEmote.h"
#include "player/PlayerName.h"
#include "protocol/Accounts.h"

namespace kampus {
namespace {

// The camera that renders this frame, looked up once per frame for all name tags: a search of the
// whole scene per player and frame grows with the square of the crowd.
class FrameCamera : public EngineService {
public:
    explicit FrameCamera(Engine& engine) : engine_(engine) {}
    Camera* get() {
        // The first caller in a frame does the search and later callers get its result, even when
        // that is null. The -1 start value makes the first call search.
        if (frame_ != engine_.time().frameCount) {
            frame_ = engine_.time().frameCount;
            camera_ = Camera::current(engine_);
        }
        return camera_;
    }

private:
    Engine& engine_;
    long frame_ = -1;
    Camera* camera_ = nullptr;
};

}  // namespace

// Worked out anew on every call, so the lookups' addresses follow the session's settings once an
// AuthManager exists.
DomainSetting PlayerStat::domainSetting() const {
    if (AuthManager::instance) return AuthManager::instance->domainSetting;
    return DomainSetting::fromSettings();
}

// --- server ---------------------------------------------------------------------------------------

void PlayerStat::OnStartServer() {
    // The server's copy is moved only by the transform synchronisation.
    for (auto* part : clientOnlyParts)
        if (part) part->Destroy();
    // The pointers are dropped because their objects have just been destroyed.
    // PlayerPrefabServerAuthorative takes the root out of this list before this runs, which keeps
    // the root alive.
    clientOnlyParts.clear();
}

void PlayerStat::OnChangeName(std::string name) {
    // A connection whose login token named an account keeps that account's name.
    if (nameFromAccount_) {
        Log::Info("ignored a name change of " + _playerName.value() + " (the account's name stays)");
        return;
    }
    // Checked before the API is asked, so an unacceptable name costs no request.
    if (!IsAcceptablePlayerName(name)) {
        Log::Info("refused a player name: it must be 1 to 40 characters without control characters");
        return;
    }
    // Nobody without the account's login may show up under an account holder's full name.
    nameCheck_.Ask(
        name, [this, name](const protocol::FullNameCheck& check) { takeCheckedName(name, check); },
        [](const HttpError& e) { Log::Info("Error Checking Player Name" + e.message + " (the name stays as it was)"); });
}

// Sets the name only if the check did not fail and taken is exactly "0"; any other text, even an
// empty one, counts as taken and leaves the old name.
void PlayerStat::takeCheckedName(const std::string& name, const protocol::FullNameCheck& check) {
    if (nameFromAccount_) return;  // the account's name arrived while the check ran
    if (check.result == protocol::kFailed || check.taken != "0") {
        Log::Info("refused the player name " + name + (check.message.empty() ? "" : ": " + check.message));
        return;
    }
    _playerName.Set(name);
}

// Starts two independent lookups with one token, whose answers may come in either order: one sets
// the role, the other the name and account id. An empty token asks nothing and gives the role
// "Normal".
void PlayerStat::OnGetRole(std::string token) {
    if (token.empty()) {
        _playerRole.Set(kRoleWithoutToken);
        return;
    }
    roleLookup_.Ask(
        token,
        [this](const protocol::RoleInfo& info) {
            _playerRole.Set(info.role);
            Log::Info("This Player Role:" + info.role);
            Log::Info("This Player Role sET:" + _playerRole.value());
        },
        [](const HttpError& e) {
            Log::Info("Error Getting This Player Role" + e.message);
            if (AuthManager::instance && AuthManager::instance->LoadingAnim)
                AuthManager::instance->LoadingAnim->SetActive(false);
        });
    accountLookup_.Ask(
        token,
        [this](const protocol::UserInfo& info) {
            // Any other result leaves the name, the flag and the account id untouched, so the
            // player can still choose a name.
            if (info.result != protocol::kSucces) return;
            _playerName.Set(info.nama_lengkap);
            // From here on both OnChangeName and takeCheckedName turn names away, so a guest name
            // cannot replace the account's.
            nameFromAccount_ = true;
            accountId_ = info.id;
        },
        [](const HttpError& e) { Log::Info("Error Getting This Player Name" + e.message); });
}

// --- owning client --------------------------------------------------------------------------------

void PlayerStat::OnStartClient() {
    if (!IsOwner()) return;
    for (auto* part : ownerOnlyParts)
        if (part) part->SetActive(true);
    // The name goes out before the token. If the account's answer still overtakes the name check,
    // takeCheckedName drops the checked name.
    sendName();
    StartRoutine(waitToBackToSpawn());
    registerAsEmoteTarget();
    // The third-person rig follows the own body.
    if (GameManager* game = GameManager::_instace.of(engine()))
        if (game->tpsCam) game->tpsCam->SetFollowTarget(&gameObject());
    // Sent even when no token is stored: the server answers the empty text with the default role.
    GetRole(engine().prefs().GetString("token", ""));
}

void PlayerStat::registerAsEmoteTarget() {
    GameManager* game = GameManager::_instace.of(engine());
    if (game && game->ButtonEmote) game->ButtonEmote->SetPlayer(*this);
}

// Without a session service or as a guest the stored name is sent, otherwise the account's full
// name. Only the last case asks for the client's own role, so _playerRoleClient stays empty for
// guests.
void PlayerStat::sendName() {
    auto& prefs = engine().prefs();
    const std::string storedName = prefs.GetString("player_name", "");
    AuthManager* auth = AuthManager::instance;
    if (!auth) {
        // Without the session service only the stored guest name is known.
        Log::Info("Error Changin Name:" + storedName);
        ChangeName(storedName);
        return;
    }
    if (auth->isGuest) {
        Log::Info("Changin Name:" + storedName);
        ChangeName(storedName);
        return;
    }
    Log::Info("Changin Name:" + auth->fullname);
    ChangeName(auth->fullname);
    GetRoleClient(prefs.GetString("token", ""));
}

// Asks the API directly and fills only this client's _playerRoleClient, which
// LocalPlayerIsLecturer reads. The synced _playerRole is set separately by the server.
void PlayerStat::GetRoleClient(const std::string& token) {
    if (token.empty()) return;
    const auto d = domainSetting();
    Api::Post<protocol::RoleInfo>(d.ApiBase + d.RoleInfoUrl, {{"token", token}})
        .Then(
            *this, [this](const protocol::RoleInfo& info) {
                _playerRoleClient = info.role;
                Log::Info("This Player Role:" + info.role);
                Log::Info("This Player Role sET:" + _playerRoleClient);
            },
            [](const HttpError& e) { Log::Info("Error Getting This Player Role" + e.message); });
}

// Contains no wait: the move is made in one go when the routine runs.
Routine PlayerStat::waitToBackToSpawn() {
    Log::Info("TP");
    BodyTransit::of(gameObject()).Transfer(kSpawnPoint, std::nullopt);
    co_return;
}

void PlayerStat::PlayWave() { playOnBoth("Wave"); }
void PlayerStat::PlayPoint() { playOnBoth("Point"); }
void PlayerStat::PlayDance() { playOnBoth("Dance"); }

// Triggers both bodies' animators, so the emote does not depend on which body is visible; unfilled
// slots are skipped.
void PlayerStat::playOnBoth(const std::string& trigger) {
    for (auto* a : _animator)
        if (a) a->SetTrigger(trigger);
}

// --- every client ---------------------------------------------------------------------------------

void PlayerStat::Update() {
    if (IsServer()) return;
    // Compared first, so the text is assigned only when the synced name differs.
    if (_textName && _textName->text != _playerName.value()) _textName->text = _playerName.value();
    if (!IsOwner()) return;
    const auto& input = engine().input();
    if (input.GetKeyDown(Key::Alpha1)) PlayWave();
    if (input.GetKeyDown(Key::Alpha2)) PlayPoint();
    if (input.GetKeyDown(Key::Alpha3)) PlayDance();
}

void PlayerStat::LateUpdate() {
    if (IsServer() || !_canvas) return;
    Camera* camera = engine().service<FrameCamera>().get();
    if (!camera) return;
    GameObject& tag = _canvas->gameObject();
    // Points from the camera to the tag, so the tag's forward faces away from the viewer. With the
    // height dropped it stays upright: a tag at (3, 5, 4) seen from (0, 2, 0) gives (3, 0, 4).
    Vec3 away = tag.position() - camera->gameObject().position();
    away.y = 0;
    // A camera straight above or below leaves no direction, so the tag keeps its last rotation.
    // The negated comparison also catches NaN, which fails every comparison.
    if (!(away.length() > 1e-4f) || !std::isfinite(away.length())) return;
    tag.SetRotation(Quat::lookRotation(away));
}

// False when any link is missing: no game state, no current player, no PlayerStat, or no role
// answer yet.
bool LocalPlayerIsLecturer(const Engine& engine) {
    const GameManager* game = GameManager::_instace.of(engine);
    const GameObject* player = game ? game->_currentPlayer : nullptr;
    const PlayerStat* stat = player ? player->GetComponentInChildren<PlayerStat>(true) : nullptr;
    return stat && stat->_playerRoleClient == protocol::kRoleLecturer;
}

}  // namespace kampus
