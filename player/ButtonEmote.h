// The emote buttons of the world's interface: each plays its emote on the local player, once the
// owner's PlayerStat has named itself here (before that a press does nothing).
#pragma once

#include <memory>

#include "platform/engine/Component.h"

namespace kampus {

class PlayerStat;

class ButtonEmote : public Component {
public:
    PlayerStat* playerStat = nullptr;

    // Called by the owner's PlayerStat when its object starts; a press after that player is gone
    // does nothing.
    void SetPlayer(PlayerStat& stat);
    void PlayPoint();
    void PlayDance();
    void PlayWave();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    PlayerStat* player() const;

    std::weak_ptr<void> playerAlive_;
};

}  // namespace kampus
