// What every stored question must be, however it arrives (the authoring form, an imported file).
#include "api/accounts/AccountRules.h"
#include "api/quiz/QuizService.h"

namespace kampus::api {

const char* questionProblem(const NewQuestion& question) {
    if (isBlank(question.soal)) return "Soal tidak boleh kosong";
    if (question.correct < 'a' || question.correct > 'e') return "Jawaban benar harus a sampai e";
    return nullptr;
}

}  // namespace kampus::api
