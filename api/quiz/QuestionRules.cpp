// What every stored question must be, however it arrives (the authoring form, an imported file).
// Apart from the store, so that the file readers need none.
#include "api/accounts/AccountRules.h"
#include "api/quiz/QuizQuestions.h"

namespace kampus::api {

std::optional<std::string> questionProblem(const NewQuestion& question) {
    if (isBlank(question.soal)) return "Soal tidak boleh kosong";
    if (question.correct < 'a' || question.correct > 'e') return "Jawaban benar harus a sampai e";
    return std::nullopt;
}

}  // namespace kampus::api
