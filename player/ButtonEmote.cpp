#include "player/ButtonEmote.h"

#include "core/GameManager.h"
#include "player/PlayerStat.h"

namespace kampus {

// At the first frame rather than at creation: every object of the scene is awake by then, the
// game state included, whatever order the scene built them in; no player has arrived yet.
void ButtonEmote::Start() {
    if (GameManager* game = GameManager::_instace.of(engine())) game->ButtonEmote = this;
}

void ButtonEmote::OnDestroy() {
    GameManager* game = GameManager::_instace.of(engine());
    if (game && game->ButtonEmote == this) game->ButtonEmote = nullptr;
}

void ButtonEmote::SetPlayer(PlayerStat& stat) {
    playerStat = &stat;
    playerAlive_ = stat.lifetime();
}

PlayerStat* ButtonEmote::player() const { return playerAlive_.expired() ? nullptr : playerStat; }

void ButtonEmote::PlayPoint() {
    if (PlayerStat* p = player()) p->PlayPoint();
}
void ButtonEmote::PlayDance() {
    if (PlayerStat* p = player()) p->PlayDance();
}
void ButtonEmote::PlayWave() {
    if (PlayerStat* p = player()) p->PlayWave();
}

}  // namespace kampus
