#include "player/PlayerName.h"

#include <cstdint>

namespace kampus {
namespace {

// Decodes one code point at `i` and moves past it; false for bytes that are not shortest-form
// UTF-8 of a scalar value (overlong forms, surrogates, values above U+10FFFF, cut sequences).
bool nextCodePoint(std::string_view s, std::size_t& i, std::uint32_t& cp) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t lead = byte(i);
    int extra = 0;
    std::uint32_t min = 0;
    if (lead < 0x80) {
        cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        cp = lead & 0x1F, extra = 1, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        cp = lead & 0x0F, extra = 2, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        cp = lead & 0x07, extra = 3, min = 0x10000;
    } else {
        return false;
    }
    if (i + std::size_t(extra) >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
        const std::uint8_t b = byte(i + std::size_t(k));
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    i += std::size_t(extra) + 1;
    if (extra > 0 && cp < min) return false;
    return cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

bool isControl(std::uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

}  // namespace

bool IsAcceptableTextLine(std::string_view text, int maxCharacters) {
    int count = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t cp = 0;
        if (!nextCodePoint(text, i, cp) || isControl(cp)) return false;
        if (++count > maxCharacters) return false;
    }
    return count >= 1;
}

bool IsAcceptablePlayerName(std::string_view name) { return IsAcceptableTextLine(name, kPlayerNameMaxCharacters); }

}  // namespace kampus
