/*
 * Start launches Beat, which posts the server's details straight away and again after each
 * interval for as long as the routine runs. The form is built anew for every post, so changes in
 * the player count are picked up. The answers only update accepted_ and lastFailed_, which decide
 * what gets logged; they do not change the rhythm.
 */
#include "net/ServerHeartbeat.h"

#include "core/Settings.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "protocol/Accounts.h"

namespace kampus {

std::string ServerHeartbeat::configuredSecret() {
    return Settings::get().text("server_secret", "", "KAMPUS_SERVER_SECRET");
}

std::string ServerHeartbeat::configuredHost() {
    return Settings::get().text("server_host", "127.0.0.1", "KAMPUS_SERVER_HOST");
}

void ServerHeartbeat::Start() {
    if (secret.empty()) {
        Log::Warn("no server secret is set (KAMPUS_SERVER_SECRET): not announcing " + listedAs() + " to the directory");
        return;
    }
    StartRoutine(Beat());
}

Routine ServerHeartbeat::Beat() {
    for (;;) {
        announce();
        // Waits in real time, so a changed time scale does not stretch or shorten the beat. The
        // wait starts after sending, not after the answer.
        co_await WaitRealtime(interval);
    }
}

std::string ServerHeartbeat::listedAs() const { return room.empty() ? scene : scene + " room " + room; }

Form ServerHeartbeat::form() const {
    if (room.empty()) return {{"scene", scene}, {"ip", ip}, {"port", port}, {"secret", secret}};
    // A room is listed by its code instead of its scene and also sends its player count, which is
    // 0 when no counting function was set.
    return {{"room", room}, {"ip", ip}, {"port", port}, {"players", std::to_string(players ? players() : 0)},
            {"secret", secret}};
}

void ServerHeartbeat::announce() {
    currentRequest = {registerUrl, form()};
    // Failures are logged when they start and when they end, not every few seconds.
    Api::Post<protocol::ServerResponds>(currentRequest.uri, currentRequest.form)
        .Then(
            *this, [this](const protocol::ServerResponds& r) {
                const bool ok = r.result == protocol::kSuccess || r.result == protocol::kSucces;
                if (ok) {
                    // Tested before lastFailed_ is updated below. For the answers ok, refused,
                    // refused, ok the log gets the listing, one refusal and the listing again.
                    if (accepted_ == 0 || lastFailed_) Log::Info("listed in the server directory: " + listedAs() + " on " + ip + ":" + port);
                    ++accepted_;
                } else if (!lastFailed_) {
                    Log::Warn("the server directory refused " + listedAs() + ": " + r.message);
                }
                lastFailed_ = !ok;
            },
            [this](const HttpError& e) {
                // Shares lastFailed_ with refusals, so an unreachable directory that then refuses
                // is logged once.
                if (!lastFailed_) Log::Warn("Error announcing the server: " + e.message);
                lastFailed_ = true;
            });
}

}  // namespace kampus
