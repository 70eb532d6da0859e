/*
 * Converts answers between the "#" form and plain letters, and marks those letters, in functions
 * that share no state.
 */
#include "api/quiz/AnswerSheet.h"

namespace kampus::api {
namespace {

bool isAnswerLetter(char c) { return (c >= 'a' && c <= 'e') || c == 'z'; }

}  // namespace

std::optional<std::string> parseAnswers(std::string_view text, std::size_t questions) {
    // An entry takes two characters, so an odd length cannot be whole; "a#z#b#" has 3 entries and
    // is refused for 2 questions.
    if (text.size() % 2 != 0 || text.size() / 2 > questions) return std::nullopt;
    std::string letters;
    letters.reserve(questions);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        if (!isAnswerLetter(text[i]) || text[i + 1] != '#') return std::nullopt;
        letters += text[i];
    }
    letters.resize(questions, 'z');
    return letters;
}

std::string answerText(std::string_view letters) {
    std::string text;
    text.reserve(letters.size() * 2);
    for (char c : letters) {
        text += c;
        text += '#';
    }
    return text;
}

Marking mark(std::string_view letters, std::string_view correct) {
    Marking m;
    std::size_t right = 0;
    for (std::size_t i = 0; i < correct.size(); ++i) {
        const bool ok = i < letters.size() && letters[i] == correct[i];
        m.verdict += ok ? 'y' : 'n';
        right += ok ? 1 : 0;
    }
    // Multiplies before dividing, as the integer division would otherwise drop each partial score
    // to 0: 2 of 3 right gives 200 / 3 = 66.
    if (!correct.empty()) m.score = std::int32_t(right * 100 / correct.size());
    return m;
}

}  // namespace kampus::api
