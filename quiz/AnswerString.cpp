/*
 * Converts answer text to letters and back, and letters to option positions and back.
 */
#include "quiz/AnswerString.h"

namespace kampus::quiz {

std::vector<char> ConvertStringJawaban(const std::string& input) {
    std::vector<char> letters;
    // Grouping is not checked: "ab#" gives two letters, "##" none.
    for (char c : input)
        if (c != '#') letters.push_back(c);
    return letters;
}

std::string AnswerString(const std::vector<char>& letters) {
    std::string out;
    out.reserve(letters.size() * 2);
    for (char c : letters) {
        out += c;
        out += '#';
    }
    return out;
}

char OptionLetter(int option) { return option >= 0 && option < 5 ? char('a' + option) : kNoAnswer; }

// kNoAnswer gives -1, which OptionLetter turns back into kNoAnswer.
int OptionIndex(char letter) { return letter >= 'a' && letter <= 'e' ? letter - 'a' : -1; }

}  // namespace kampus::quiz
