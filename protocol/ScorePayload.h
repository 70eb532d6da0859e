// The upload of a mini-game score: "score#x2#tx2#tx1" in decimal, each byte XORed with the key
// word's byte at the same position modulo its length, then standard Base64 with padding. The key
// word, the shadow factor and the countdown step are deployment settings that client and
// kampus-api share (ScoreRules); none is built in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kampus::protocol {

struct ScoreRules {
    std::string keyWord;      // 8 ASCII letters
    int shadowFactor = 0;     // x2 = score × shadowFactor
    int countdownStep = 0;    // tx1 and tx2 advance by this per countdown step
    // Usable only when all three are set: a client without them cannot upload, a server refuses.
    bool usable() const;
};

struct ScorePayload {
    std::int32_t score = 0, x2 = 0, tx2 = 0, tx1 = 0;
};

std::string XorScramble(std::string_view text, std::string_view keyWord);  // Base64 out
// nullopt for text that is not padded standard Base64.
std::optional<std::string> XorUnscramble(std::string_view base64, std::string_view keyWord);

std::string FormatScorePayload(const ScorePayload& payload);  // "score#x2#tx2#tx1"
// nullopt unless exactly four decimal 32-bit integers (an optional leading '-') joined by '#'.
std::optional<ScorePayload> ParseScorePayload(std::string_view text);

}  // namespace kampus::protocol
