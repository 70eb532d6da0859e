// Who a player is in the world: the display name on the name tag and the role, told by the owning
// client and the API through the server to every copy; also the emotes and the move to the spawn.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/DomainSetting.h"
#include "platform/engine/Math.h"
#include "platform/net/NetworkAnimator.h"
#include "platform/net/NetworkBehaviour.h"
#include "platform/net/Rpc.h"
#include "platform/net/SyncVar.h"
#include "platform/ui/Text.h"
#include "player/BoundedLookup.h"
#include "protocol/Accounts.h"

namespace kampus {

class PlayerStat : public net::NetworkBehaviour {
public:
    net::SyncVar<std::string> _playerName{this};
    std::array<net::NetworkAnimator*, 2> _animator{};
    ui::Text* _textName = nullptr;
    ui::Canvas* _canvas = nullptr;
    net::SyncVar<std::string> _playerRole{this};
    std::string _playerRoleClient;

    // Sent by the owning client; the server runs them only for the owner.
    net::ServerRpc<std::string> ChangeName{this, &PlayerStat::OnChangeName, net::RequireOwnership::Yes};
    net::ServerRpc<std::string> GetRole{this, &PlayerStat::OnGetRole, net::RequireOwnership::Yes};

    // Parts only the owning client uses (camera rig); inactive on every other copy.
    std::vector<GameObject*> ownerOnlyParts;
    // Parts the server's copy drops (the character controller's capsule, head bob).
    std::vector<GameObject*> clientOnlyParts;

    static constexpr const char* kRoleWithoutToken = "Normal";
    static inline const Vec3 kSpawnPoint{-28.34f, 8.02f, 2.22f};

    void GetRoleClient(const std::string& token);
    void PlayWave();
    void PlayPoint();
    void PlayDance();
    Routine waitToBackToSpawn();

    // The server stopped taking names from this connection (its login token named the account).
    bool nameFromAccount() const { return nameFromAccount_; }
    // On the server: the id of the account the connection's login token named; empty for a guest
    // and until the API has answered.
    const std::string& accountId() const { return accountId_; }

protected:
    void OnStartServer() override;
    void OnStartClient() override;
    void Update() override;
    void LateUpdate() override;

private:
    void OnChangeName(std::string name);
    void OnGetRole(std::string token);
    void takeCheckedName(const std::string& name, const protocol::FullNameCheck& check);
    void playOnBoth(const std::string& trigger);
    void sendName();
    void registerAsEmoteTarget();
    void setMovementEnabled(bool enabled);
    DomainSetting domainSetting() const;
    std::string endpoint(const std::string& file) const { return domainSetting().ApiBase + file; }

    bool nameFromAccount_ = false;
    std::string accountId_;
    // The server's lookups for this connection: a client repeating its calls cannot multiply them.
    BoundedLookup<protocol::RoleInfo> roleLookup_{*this, "token", [this] { return endpoint(domainSetting().RoleInfoUrl); }};
    BoundedLookup<protocol::UserInfo> accountLookup_{*this, "token",
                                                     [this] { return endpoint(domainSetting().UserInfoUrl); }};
    BoundedLookup<protocol::FullNameCheck> nameCheck_{*this, "fullname",
                                                      [this] { return endpoint(protocol::kCheckFullNameUrl); }};
};

// Whether this client's own player holds the lecturer role (as its server told it); the screens
// that show lecturers more ask this.
bool LocalPlayerIsLecturer(const Engine& engine);

}  // namespace kampus
