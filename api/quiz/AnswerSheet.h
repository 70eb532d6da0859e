// Reading and marking answer strings: one letter per question in server order, each followed by
// "#" ("a#z#b#"), "a" to "e" for an option and "z" for none. Letters travel between these functions
// as a plain string of one letter per question ("azb").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kampus::api {

// The letters of an answer string sent for a quiz of `questions` questions, padded with "z" when it
// names fewer (the empty string leaves every question unanswered). nullopt for anything else: a
// letter outside a-e and z, a letter without its "#", more entries than questions.
std::optional<std::string> parseAnswers(std::string_view text, std::size_t questions);

// The answer string of these letters ("azb" gives "a#z#b#").
std::string answerText(std::string_view letters);

struct Marking {
    std::string verdict;    // "y" for each correct answer, "n" otherwise, no separators
    std::int32_t score = 0;  // correct answers * 100 / questions, rounded down; 0 without questions
};

// Marks `letters` against the correct letters (one per question, same order). Missing letters
// count as unanswered.
Marking mark(std::string_view letters, std::string_view correct);

}  // namespace kampus::api
