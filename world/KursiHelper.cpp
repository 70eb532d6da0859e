/*
 * Marks the player's input as seated at once, then moves the body in a delayed routine.
 */
#include "world/KursiHelper.h"

#include "core/GameManager.h"
#include "platform/engine/ObjectWatch.h"
#include "player/PlayerInput.h"

namespace kampus {
namespace {
// Lets the seated pose take over before the body is placed on the seat.
constexpr double kSeatDelay = 0.2;
}  // namespace

void KursiHelper::Duduk() {
    GameManager* game = GameManager::_instace.of(engine());
    GameObject* player = game ? game->_currentPlayer : nullptr;
    PlayerInput* input = player ? player->GetComponentInChildren<PlayerInput>(true) : nullptr;
    if (!input || input->Duduk) return;
    // Hands over the exit point together with the flag, so standing up has a place to go.
    input->_kursiOutPos = berdiriPos;
    input->Duduk = true;
    StartRoutine(seat(player, watchObject(*player)));
}

Routine KursiHelper::seat(GameObject* player, std::weak_ptr<void> playerAlive) {
    co_await Wait(kSeatDelay);
    // The player may be destroyed during the wait, so the pointer is checked through the watch
    // before it is used again.
    player = watchedObject(player, playerAlive);
    if (!player || !dudukPos) co_return;
    player->SetPosition(dudukPos->position());
    player->SetRotation(dudukPos->rotation());
}

}  // namespace kampus
