// Answer strings as kampus-api reads them and the marks it gives: well-formed strings (short ones
// padded), the malformed ones it refuses, and the verdict and score against the correct letters.
#include <gtest/gtest.h>

#include "api/quiz/AnswerSheet.h"

namespace kampus::test {
namespace {

TEST(AnswerSheetTest, ReadsWellFormedStringsAndPadsShortOnes) {
    struct Case {
        const char* text;
        std::size_t questions;
        const char* letters;
    };
    const Case cases[] = {
        {"a#z#b#", 3, "azb"}, {"e#d#c#b#a#", 5, "edcba"}, {"a#", 3, "azz"}, {"", 2, "zz"}, {"", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto letters = api::parseAnswers(c.text, c.questions);
        ASSERT_TRUE(letters);
        EXPECT_EQ(*letters, c.letters);
        EXPECT_EQ(api::answerText(*letters).substr(0, std::string_view(c.text).size()), c.text);
    }
}

TEST(AnswerSheetTest, RefusesMalformedStrings) {
    const char* cases[] = {
        "a#b#c#d#",  // more entries than the three questions
        "A#",        // upper case
        "f#",        // no such option
        "ab",        // letters without their separators
        "a",         // the last "#" missing
        "a##",       // an empty entry
        "ab#",       // two letters in one entry
        " a#",       // anything around the entries
        "a#\n",
        "#",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(api::parseAnswers(text, 3));
    }
}

TEST(AnswerSheetTest, MarksAgainstTheCorrectLettersAndRoundsTheScoreDown) {
    struct Case {
        const char* letters;
        const char* correct;
        const char* verdict;
        std::int32_t score;
    };
    const Case cases[] = {
        {"abcd", "abcd", "yyyy", 100},  // all right
        {"bcda", "abcd", "nnnn", 0},    // all wrong
        {"zzzz", "abcd", "nnnn", 0},    // nothing answered
        {"ab", "abcd", "yynn", 50},     // missing letters count as unanswered
        {"abz", "abc", "yyn", 66},      // two of three: 66.7 rounds down
        {"a", "abc", "ynn", 33},
        {"", "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.letters) + " against " + c.correct);
        const auto m = api::mark(c.letters, c.correct);
        EXPECT_EQ(m.verdict, c.verdict);
        EXPECT_EQ(m.score, c.score);
    }
}

}  // namespace
}  // namespace kampus::test
