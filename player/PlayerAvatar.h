// Shows every player in the avatar its user dressed: the owner sends its record to the server once,
// the server keeps it in synchronised variables and tells every copy, which rebuilds the body.
#pragma once

#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/kit/CharacterModel.h"
#include "platform/net/NetworkBehaviour.h"
#include "platform/net/Rpc.h"
#include "platform/net/SyncVar.h"
#include "protocol/Avatar.h"

namespace kampus {

class PlayerAvatar : public net::NetworkBehaviour {
public:
    using i32 = std::int32_t;

    net::SyncVar<i32> Head{this}, Hair{this}, Hat{this}, Accessory{this}, Shirt{this}, Pants{this}, Shoes{this},
        SkinColor{this};
    net::SyncVar<float> Height{this}, Fat{this}, Muscle{this}, Thin{this}, Slimness{this}, Breast{this};
    net::SyncVar<i32> Gender{this};
    protocol::PlayerAvatarData localData;
    kit::CharacterModel* male = nullptr;
    kit::CharacterModel* female = nullptr;
    kit::CharacterModel* curent = nullptr;
    GameObject* maleObj = nullptr;
    GameObject* femaleObj = nullptr;

    // gender, Head, Hair, Hat, Accessory, Shirt, Pants, Shoes, SkinColor, height, fat, muscle, thin, slim, breast
    net::ServerRpc<i32, i32, i32, i32, i32, i32, i32, i32, i32, float, float, float, float, float, float>
        SendMyAvatarData{this, &PlayerAvatar::OnSendMyAvatarData, net::RequireOwnership::Yes};
    net::ObserversRpc<> OnChangeAvatar{this, &PlayerAvatar::OnChangeAvatarReceived};

    // The synchronised values travel at their own interval; this wait lets them arrive first.
    static constexpr double kSyncWait = 0.5;

    void AplyAvatar();
    Routine waitforsync();

    // The record the synchronised values describe.
    protocol::PlayerAvatarData shared() const;

protected:
    void OnStartClient() override;

private:
    void OnSendMyAvatarData(i32 gender, i32 head, i32 hair, i32 hat, i32 accessory, i32 shirt, i32 pants, i32 shoes,
                            i32 skinColor, float height, float fat, float muscle, float thin, float slim, float breast);
    void OnChangeAvatarReceived();
};

}  // namespace kampus
