/*
 * Runs one coroutine from Start: it waits, looks up the current player, stops if there is none or
 * its role is lecturer, and otherwise posts the stored user id to the API. The outcome is only
 * logged, with no retry.
 */
#include "player/AnalitikPost.h"

#include "core/AuthManager.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "player/PlayerStat.h"
#include "protocol/Accounts.h"
#include "protocol/Version.h"

namespace kampus {

Routine AnalitikPost::WaitForUser() {
    Log::Info("waiting for user..");
    co_await Wait(kWaitSeconds);
    // Looked up after the wait, so no pointer has to stay valid across the suspension.
    const GameManager* game = GameManager::_instace.of(engine());
    const GameObject* player = game ? game->_currentPlayer : nullptr;
    if (!player) {
        Log::Info("no player in the scene, no analitik");
        co_return;
    }
    // A role that has not arrived yet is empty, which counts as a student.
    const PlayerStat* stat = player->GetComponentInChildren<PlayerStat>(true);
    // Only a role found to be lecturer stops the report; a player without a PlayerStat is reported
    // too.
    if (stat && stat->_playerRoleClient == protocol::kRoleLecturer) co_return;
    Log::Info("user is murid,sending analitik");
    PostAnalitik();
}

void AnalitikPost::PostAnalitik() {
    const DomainSetting domain = AuthManager::instance ? AuthManager::instance->domainSetting : DomainSetting::fromSettings();
    Api::Post<protocol::ServerResponds>(domain.ApiBase + protocol::kAnalitikLoginUrl, {{"userid", engine().prefs().GetString("id", "")}})
        .Then(
            *this,
            [](const protocol::ServerResponds& r) {
                if (r.result == protocol::kSuccess) Log::Info("Oke Sending Analitik");
            },
            [](const HttpError& e) { Log::Info("Error Sending Analitik" + e.message); });
}

}  // namespace kampus
