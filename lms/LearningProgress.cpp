/*
 * Turns module lists, names and id texts into the values the learning screens show or send. The
 * functions keep no state and depend only on their arguments. SertifKey builds on two of the
 * others, joining the length from Utf16Length with both names and passing the result to Base64,
 * and ParseId is TryParseId with a fallback.
 */
#include "lms/LearningProgress.h"

#include <charconv>

namespace kampus::lms {

std::int32_t ProgressPercent(const protocol::ListModulKelasResponse& modules) {
    // Also keeps the division below from dividing by zero.
    if (modules.minimum_modules == 0) return 0;
    std::int64_t complete = 0;
    for (const auto& m : modules.modules)
        if (m.is_complete) ++complete;
    // 64-bit on the way, so a huge list cannot overflow; the quotient of a sane list fits 32 bits.
    return std::int32_t(complete * 100 / modules.minimum_modules);
}

std::size_t Utf16Length(const std::string& utf8) {
    std::size_t units = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += c >= 0xF0 ? 2 : 1;        // four-byte sequences are surrogate pairs in UTF-16
    }
    return units;
}

std::string Base64(const std::string& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts to unsigned char matter where char is signed: a byte from 0x80 up would
        // otherwise be sign-extended and spoil the neighbouring bits.
        const unsigned v = unsigned((unsigned char)bytes[i]) << 16 | unsigned((unsigned char)bytes[i + 1]) << 8 |
                           unsigned((unsigned char)bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) out += kAlphabet[(v >> shift) & 0x3F];
    }
    // One byte left over gives two characters and "==", two give three and "=".
    if (const std::size_t rest = bytes.size() - i) {
        unsigned v = unsigned((unsigned char)bytes[i]) << 16;
        if (rest == 2) v |= unsigned((unsigned char)bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 0x3F];
        out += kAlphabet[(v >> 12) & 0x3F];
        out += rest == 2 ? kAlphabet[(v >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

std::string SertifKey(const std::string& fullName, const std::string& subjectName) {
    return Base64(std::to_string(Utf16Length(fullName)) + "|" + fullName + subjectName);
}

std::optional<std::int32_t> TryParseId(const std::string& decimal) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
    // The end check refuses trailing text such as "12a"; from_chars itself refuses an empty text,
    // a leading space and a number beyond 32 bits.
    if (error != std::errc() || end != decimal.data() + decimal.size()) return std::nullopt;
    return value;
}

std::int32_t ParseId(const std::string& decimal) { return TryParseId(decimal).value_or(0); }

}  // namespace kampus::lms
