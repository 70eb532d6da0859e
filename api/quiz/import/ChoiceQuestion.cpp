/*
 * Turns the choices a reader collected into one question with a lettered answer, or into a refusal
 * that still carries the question's text.
 */
#include "api/quiz/import/FormatReaders.h"

namespace kampus::api {

ReadQuestion choiceQuestion(std::string soal, const std::vector<Choice>& choices) {
    ReadQuestion read;
    read.question.soal = std::move(soal);
    std::size_t rights = 0;
    for (const auto& c : choices) rights += c.right ? 1 : 0;
    // An empty list is refused here for want of a right answer, so the last branch can only meet a
    // single choice.
    if (rights == 0) {
        read.refusal = "tidak ada jawaban benar";
    } else if (rights > 1) {
        read.refusal = "ada " + std::to_string(rights) + " jawaban benar; hanya satu yang bisa disimpan";
    } else if (choices.size() > 5) {
        read.refusal = "ada " + std::to_string(choices.size()) + " pilihan; paling banyak lima (a sampai e)";
    } else if (choices.size() < 2) {
        read.refusal = "hanya satu pilihan; paling sedikit dua";
    }
    if (!read.refusal.empty()) return read;
    // At most five choices are left, so letters stay within a to e: a right choice at index 2
    // gives 'c'.
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i].text.empty()) {
            read.refusal = "pilihan " + std::string(1, char('a' + i)) + " kosong";
            return read;
        }
        read.question.options[i] = choices[i].text;
        if (choices[i].right) read.question.correct = char('a' + i);
    }
    return read;
}

}  // namespace kampus::api
