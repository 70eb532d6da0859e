// The quiz's text formats, countdown and seeded order, as pure functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "quiz/AnswerString.h"
#include "quiz/Countdown.h"
#include "quiz/PictureMarker.h"
#include "quiz/SeededShuffle.h"

namespace kampus::quiz {
namespace {

// Runs the quiz's text, time and ordering functions on fixed inputs and compares the results with
// literals, with no engine or server involved. Because the expected values are written out, a
// changed format or generator fails here instead of moving both sides of a comparison. This helper
// turns parsed letters into a string, so a failed check prints readable text. The shuffle tests
// get their lists from orderFor, which builds 0 to n-1 afresh on each call, so an order depends on
// the seed and length alone.
std::string letters(const std::vector<char>& v) { return std::string(v.begin(), v.end()); }

// The separators carry no position: "y#n#y" and "yny" give the same letters, and the empty pieces
// in "##a##" add none.
TEST(QuizFormats, AnswerAndVerdictStringsParseToLetters) {
    const struct {
        const char* input;
        const char* letters;
    } cases[] = {
        {"a#z#b#", "azb"}, {"yny", "yny"}, {"y#n#y", "yny"}, {"", ""}, {"##a##", "a"}, {"e#", "e"},
    };
    for (const auto& c : cases) EXPECT_EQ(letters(ConvertStringJawaban(c.input)), c.letters) << c.input;
}

TEST(QuizFormats, AnswerStringOfLetters) {
    // Every letter is followed by '#', the last one too.
    EXPECT_EQ(AnswerString({'a', 'z', 'b'}), "a#z#b#");
    EXPECT_EQ(AnswerString({}), "");
    EXPECT_EQ(letters(ConvertStringJawaban(AnswerString({'c', 'e', 'z'}))), "cez");
    EXPECT_EQ(OptionLetter(0), 'a');
    EXPECT_EQ(OptionLetter(4), 'e');
    // Index -1 and 'z' stand for "no option". In an answer string the 'z' keeps its place, so the
    // answers after it don't shift.
    EXPECT_EQ(OptionLetter(-1), 'z');
    EXPECT_EQ(OptionIndex('d'), 3);
    EXPECT_EQ(OptionIndex('z'), -1);
}

// The path runs from the marker to the next space or the end of the text. A marker with nothing or
// a space right after it gives no path.
TEST(QuizFormats, PictureMarkerGivesTheFirstPath) {
    const struct {
        const char* text;
        std::optional<std::string> path;
    } cases[] = {
        {"#gambar#soal/kucing.png", "soal/kucing.png"},
        {"lihat #gambar#a/b.jpg dan #gambar#c.png", "a/b.jpg"},
        {"#gambar#x.png keterangan", "x.png"},
        {"#gambar#", std::nullopt},
        {"#gambar# spasi.png", std::nullopt},
        {"Jakarta", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ExtractNamaFileGambar(c.text), c.path) << c.text;
}

TEST(QuizFormats, ServerTimesParseOrAreRefused) {
    EXPECT_EQ(ParseServerTime("1970-01-01 00:00:00"), 0);
    // Read without any zone offset: 20811 days of 86400 s plus 28805 s.
    EXPECT_EQ(ParseServerTime("2026-12-24 08:00:05"), 1798099205);
    EXPECT_EQ(ParseServerTime("2024-02-29T23:59:59"), 1709251199);
    // Seconds are required, and a month of 13 is refused rather than carried into the next year.
    for (const char* bad : {"", "2026-12-24", "2026-13-01 00:00:00", "2026-12-24 08:00", "kemarin sore 08:00"})
        EXPECT_FALSE(ParseServerTime(bad)) << bad;
}

TEST(QuizFormats, TimeLeftComesFromTheServerTimesAlone) {
    EXPECT_EQ(TimeLeft("2026-12-24 08:00:00", 30, "2026-12-24 08:10:00"), 20 * 60);
    EXPECT_EQ(TimeLeft("2026-12-24 08:00:00", 30, "2026-12-24 08:30:00"), 0);
    // Not clamped at zero, so "one second late" stays distinct from "just ended".
    EXPECT_EQ(TimeLeft("2026-12-24 08:00:00", 30, "2026-12-24 08:30:01"), -1);
    // Across midnight and a month's end.
    EXPECT_EQ(TimeLeft("2026-12-31 23:50:00", 20, "2027-01-01 00:00:00"), 10 * 60);
    // An unreadable start gives no value, which a caller can tell from 0 seconds left.
    EXPECT_FALSE(TimeLeft("", 30, "2026-12-24 08:10:00"));
}

// Minutes are never carried into hours, so 3903 s reads 65:03. Fractions are cut off, not rounded:
// 59.9 s reads 00:59.
TEST(QuizFormats, CountdownText) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {65 * 60 + 3, "Waktu tersisa: 65:03"}, {120 * 60, "Waktu tersisa: 120:00"}, {0, "Waktu tersisa: 00:00"},
        {59.9, "Waktu tersisa: 00:59"},        {9, "Waktu tersisa: 00:09"},
    };
    for (const auto& c : cases) EXPECT_EQ(CountdownText(c.seconds), c.text) << c.seconds;
}

std::vector<int> orderFor(std::int32_t seed, int n) {
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    SeededShuffle(order, seed);
    return order;
}

TEST(QuizShuffle, FixedOrdersForGivenSeeds) {
    // SplitMix64's first outputs for seed 0 are fixed by its definition; the orders were worked out
    // apart from this code, from the generator's definition.
    SplitMix64 random(0);
    EXPECT_EQ(random.next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(random.next(), 0x6E789E6AA1B965F4ull);
    // Pins the order each seed leads to: a change in how draws are made or used would reorder
    // lists for seeds already given out.
    EXPECT_EQ(orderFor(0, 5), (std::vector<int>{0, 1, 3, 2, 4}));
    EXPECT_EQ(orderFor(42, 6), (std::vector<int>{1, 2, 4, 3, 0, 5}));
    EXPECT_EQ(orderFor(-7, 4), (std::vector<int>{1, 2, 3, 0}));
}

TEST(QuizShuffle, SameSeedSameOrderAndEveryItemOnce) {
    for (std::int32_t seed : {1, 99, 123456, -1}) {
        const std::vector<int> order = orderFor(seed, 10);
        EXPECT_EQ(order, orderFor(seed, 10)) << seed;
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        // Sorting a copy back to 0..9 shows that no item was lost or doubled.
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << seed;
    }
    EXPECT_NE(orderFor(1, 10), orderFor(2, 10));
    EXPECT_TRUE(orderFor(5, 0).empty());
}

TEST(QuizShuffle, DrawsBelowABoundAreUniform) {
    SplitMix64 random(2024);
    int counts[3] = {};
    for (int i = 0; i < 30000; ++i) ++counts[random.below(3)];
    // 30000 draws over 3 values average 10000 each. The fixed seed makes the counts the same on
    // every run.
    for (int c : counts) EXPECT_NEAR(c, 10000, 400);
}

}  // namespace
}  // namespace kampus::quiz
