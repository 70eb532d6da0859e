/*
 * Converts a round's four numbers to the scrambled upload text and back. Sending runs
 * FormatScorePayload and then XorScramble; receiving runs XorUnscramble and then
 * ParseScorePayload, with the same key word on both sides. Malformed text ends either receiving
 * step with nullopt. Parsing checks form only, not whether the four numbers agree with one
 * another.
 */
#include "protocol/ScorePayload.h"

#include <charconv>

namespace kampus::protocol {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string toBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The unsigned casts keep a byte of 0x80 or more from sign-extending into the bits of its
        // neighbours.
        std::uint32_t chunk = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) chunk |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) chunk |= static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(chunk >> 18) & 63];
        out += kAlphabet[(chunk >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '=';
    }
    return out;
}

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::optional<std::string> fromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // "QQ==" counts 2 and "QUI=" counts 1; "QQ=A" counts 0, so its '=' reaches sextet and is
        // refused there.
        const int pad = (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=');
        if (pad && !last) return std::nullopt;
        std::uint32_t chunk = 0;
        for (int k = 0; k < 4 - pad; ++k) {
            const int v = sextet(text[i + k]);
            if (v < 0) return std::nullopt;
            chunk |= static_cast<std::uint32_t>(v) << (18 - 6 * k);
        }
        out += static_cast<char>((chunk >> 16) & 255);
        if (pad < 2) out += static_cast<char>((chunk >> 8) & 255);
        if (pad < 1) out += static_cast<char>(chunk & 255);
    }
    return out;
}

std::string xorWith(std::string bytes, std::string_view key) {
    // The key must not be empty, or the modulo divides by zero; both callers test for that first.
    // Applying the same key twice restores the bytes.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ key[i % key.size()]);
    return bytes;
}

}  // namespace

bool ScoreRules::usable() const { return !keyWord.empty() && shadowFactor > 0 && countdownStep > 0; }

std::string XorScramble(std::string_view text, std::string_view keyWord) {
    return toBase64(keyWord.empty() ? std::string(text) : xorWith(std::string(text), keyWord));
}

std::optional<std::string> XorUnscramble(std::string_view base64, std::string_view keyWord) {
    auto bytes = fromBase64(base64);
    // An empty key word means no XOR, mirroring XorScramble, so the decoded bytes are returned as
    // they are.
    if (!bytes || keyWord.empty()) return bytes;
    return xorWith(std::move(*bytes), keyWord);
}

std::string FormatScorePayload(const ScorePayload& p) {
    return std::to_string(p.score) + "#" + std::to_string(p.x2) + "#" + std::to_string(p.tx2) + "#" +
           std::to_string(p.tx1);
}

std::optional<ScorePayload> ParseScorePayload(std::string_view text) {
    std::int32_t values[4]{};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (at == end || *at != '#') return std::nullopt;
            ++at;
        }
        auto [next, ec] = std::from_chars(at, end, values[i]);
        // A value beyond 32 bits sets ec, and so does an empty field, as in "5##1#2"; from_chars
        // also takes no leading space or '+'.
        if (ec != std::errc() || next == at) return std::nullopt;
        at = next;
    }
    if (at != end) return std::nullopt;
    // The order follows the text, with tx2 ahead of tx1.
    return ScorePayload{values[0], values[1], values[2], values[3]};
}

}  // namespace kampus::protocol
