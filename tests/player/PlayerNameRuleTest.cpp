// The rule of displayed player names, byte by byte: what counts as one character and what is refused.
#include <gtest/gtest.h>

#include <string>

#include "player/PlayerName.h"

namespace kampus {
namespace {

// Repeats whole strings, so a multi-byte letter stays intact: 40 copies of a three-byte letter
// make 120 bytes but 40 characters. A count of zero or less gives an empty string.
std::string times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(PlayerNameRule, CountsCodePointsAndRefusesControlsAndBrokenText) {
    struct Case {
        const char* what;
        std::string name;
        bool accepted;
    };
    // Some rows sit on both sides of a limit: 40 and 41 letters, U+0085 and U+00A0. The NUL row
    // passes the length 3 itself, because a string made from the bare literal would end at the NUL
    // and test just "a".
    const Case cases[] = {
        {"one letter", "a", true},
        {"empty", "", false},
        {"forty letters", times("a", 40), true},
        {"forty-one letters", times("a", 41), false},
        {"forty three-byte letters", times("\xE3\x81\x82", 40), true},
        {"forty-one three-byte letters", times("\xE3\x81\x82", 41), false},
        {"forty four-byte letters", times("\xF0\x9F\x98\x80", 40), true},
        {"spaces and punctuation", "Dr. Sari, S.Kom", true},
        {"a tab", "a\tb", false},
        {"a NUL byte", std::string("a\0b", 3), false},
        {"DEL", "a\x7F", false},
        {"a C1 control (U+0085)", "a\xC2\x85", false},
        {"U+00A0 right after the C1 range", "a\xC2\xA0", true},
        {"an overlong slash", "\xC0\xAF", false},
        {"an overlong three-byte form", "\xE0\x80\xAF", false},
        {"a surrogate half", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"a cut sequence at the end", "ab\xE3\x81", false},
        {"a lone continuation byte", "a\x80", false},
        {"an invalid lead byte", "a\xFF", false},
    };
    // The row's label goes into the failure text, and EXPECT lets the later rows run after a
    // mismatch.
    for (const Case& c : cases) EXPECT_EQ(IsAcceptablePlayerName(c.name), c.accepted) << c.what;
}

}  // namespace
}  // namespace kampus
