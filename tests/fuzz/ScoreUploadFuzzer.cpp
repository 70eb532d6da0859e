// libFuzzer target of the mini-game's score uploads. Nothing crashes; an accepted upload fits one
// round, and the payload it opens to, scrambled again, is accepted as the same payload.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "api/minigame/ScoreCheck.h"
#include "protocol/MiniGame.h"

using namespace kampus;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

const protocol::ScoreRules kRules{"FuzzKata", 9, 3};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Both the raw bytes and the bytes scrambled as a client would: the second reaches the checks.
    for (const std::string& upload : {text, protocol::XorScramble(text, kRules.keyWord)}) {
        const auto checked = api::checkScoreUpload(upload, kRules);
        const auto* payload = std::get_if<protocol::ScorePayload>(&checked);
        if (!payload) {
            const auto& refusal = std::get<api::ScoreRefusal>(checked);
            check(refusal.status == 400 || refusal.status == 422);
            check(refusal.reason.find(kRules.keyWord) == std::string::npos);
            continue;
        }
        check(api::scoreFromPicks(payload->score));
        check(std::int64_t(payload->x2) == std::int64_t(payload->score) * kRules.shadowFactor);
        check(payload->tx2 >= protocol::kRoundSeconds * kRules.countdownStep);
        const auto again = api::checkScoreUpload(
            protocol::XorScramble(protocol::FormatScorePayload(*payload), kRules.keyWord), kRules);
        const auto* same = std::get_if<protocol::ScorePayload>(&again);
        check(same && same->score == payload->score && same->x2 == payload->x2 && same->tx2 == payload->tx2 &&
              same->tx1 == payload->tx1);
    }
    return 0;
}
