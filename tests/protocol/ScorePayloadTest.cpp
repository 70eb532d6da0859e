/*
 * Checks the two layers a score goes through as text. ScorePayload formats four integers joined by
 * '#' and parses them back, and XorScramble hides such text by XOR with a repeating key and wraps
 * the result in padded Base64, which XorUnscramble reverses. Refused input comes back as an empty
 * optional. The last test covers when ScoreRules counts as usable.
 */
#include "protocol/ScorePayload.h"

#include <gtest/gtest.h>

namespace kampus::protocol {
namespace {

constexpr const char* kKey = "abcdefgh";

TEST(ScoreScramble, OutputIsBase64OfAsManyBytesAsTheInput) {
    // The lengths 0, 1, 3, 6, 17 and 14 cover every remainder modulo 3, so each form of padding
    // occurs.
    for (const std::string text : {"", "0", "0#0", "0#0#50", "9000#27000#150#18", "12345678901234"}) {
        const std::string scrambled = XorScramble(text, kKey);
        // Base64 turns each started group of three bytes into four characters: 17 bytes give 4 *
        // (19 / 3) = 24.
        EXPECT_EQ(scrambled.size(), 4 * ((text.size() + 2) / 3)) << text;
        EXPECT_EQ(XorUnscramble(scrambled, kKey), text) << text;
    }
}

TEST(ScoreScramble, KnownBytes) {
    // '1' ^ 'a' = 0x50, '#' ^ 'b' = 0x41, '2' ^ 'c' = 0x51 -> "UEFR"
    EXPECT_EQ(XorScramble("1#2", kKey), "UEFR");
    // The key repeats: byte 8 is XORed with the key's first byte again.
    EXPECT_EQ(XorUnscramble(XorScramble("aaaaaaaaa", kKey), kKey), "aaaaaaaaa");
    // An empty key skips the XOR and shows the raw bytes: 'a' ^ 'b' is 3, and byte 8 is 0 again.
    // The length 9 is given because the text starts with a zero byte.
    EXPECT_EQ(*XorUnscramble(XorScramble("aaaaaaaaa", kKey), ""), std::string("\0\3\2\5\4\7\6\x09\0", 9));
}

TEST(ScoreScramble, RefusesWhatIsNotPaddedBase64) {
    // Wrong length, padding inside, an extra '=', a foreign character, padding alone, and a
    // trailing newline.
    for (const char* bad : {"UEF", "UE=R", "UEFR=", "U*FR", "====", "UEFR\n"})
        EXPECT_FALSE(XorUnscramble(bad, kKey).has_value()) << bad;
}

TEST(ScorePayloadText, FormatsAndParsesFourNumbers) {
    const ScorePayload p{1200, 3600, 150, 18};
    EXPECT_EQ(FormatScorePayload(p), "1200#3600#150#18");
    const auto back = ParseScorePayload("1200#3600#150#18");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->score, 1200);
    EXPECT_EQ(back->x2, 3600);
    EXPECT_EQ(back->tx2, 150);
    EXPECT_EQ(back->tx1, 18);
    // A minus sign is accepted, while the plus sign in the next test is refused.
    EXPECT_EQ(ParseScorePayload("-5#0#0#0")->score, -5);
}

TEST(ScorePayloadText, RefusesMalformedText) {
    for (const char* bad : {"", "1#2#3", "1#2#3#4#5", "1##3#4", "1#2#3#4 ", " 1#2#3#4", "+1#2#3#4", "1#2#3#x",
                            "99999999999#0#0#0", "1#2#3#4#"})
        EXPECT_FALSE(ParseScorePayload(bad).has_value()) << bad;
}

TEST(ScoreRulesTest, UsableOnlyWithAllThree) {
    EXPECT_FALSE(ScoreRules{}.usable());
    EXPECT_FALSE((ScoreRules{"", 3, 7}).usable());
    EXPECT_FALSE((ScoreRules{kKey, 0, 7}).usable());
    EXPECT_FALSE((ScoreRules{kKey, 3, 0}).usable());
    EXPECT_TRUE((ScoreRules{kKey, 3, 7}).usable());
}

}  // namespace
}  // namespace kampus::protocol
