// The answer string ("a#z#b#") and the verdict string ("yny") of a quiz: one letter per question in
// the server's order of the questions. Both are read by one parser.
#pragma once

#include <string>
#include <vector>

namespace kampus::quiz {

// The letter of a question left unanswered.
inline constexpr char kNoAnswer = 'z';

// Splits at "#", drops the empty pieces and takes what is left letter by letter:
// "a#z#b#" gives a, z, b and "yny" gives y, n, y.
std::vector<char> ConvertStringJawaban(const std::string& input);

// One "x#" entry per letter, in the order given: a, z, b gives "a#z#b#"; no letters give "".
std::string AnswerString(const std::vector<char>& letters);

// The letter of an option position 0..4 ("a".."e"); any other position is unanswered.
char OptionLetter(int option);
// The option position of a letter "a".."e"; -1 for any other letter.
int OptionIndex(char letter);

}  // namespace kampus::quiz
