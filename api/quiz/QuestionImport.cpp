/*
 * Takes a question file through its checks in order: the user must teach the quiz's class, the
 * size must be within the limit, and the whole file must be importable. A transaction then looks
 * at the quiz again and appends the questions, all or none. Each way out yields an HTTP status
 * with its message.
 */
#include "api/quiz/QuestionImport.h"

#include "api/quiz/QuizQuestions.h"
#include "api/quiz/QuizTeaching.h"
#include "api/quiz/import/QuestionFile.h"
#include "protocol/Accounts.h"

namespace kampus::api {
namespace {

constexpr const char* kImported = "Sukses Import Soal";
constexpr const char* kAttemptsOpen =
    "Soal tidak dapat diimport selama quis ini sedang dikerjakan mahasiswa; coba lagi setelah waktunya habis";
constexpr std::size_t kListedRefusals = 10;  // in one message; the rest are counted

QuestionImport::Outcome refused(int status, std::string message) {
    return {status, {protocol::kFailed, std::move(message)}};
}

// A problem of the file as a whole hides the list of single questions. With 12 refused questions
// the message describes 10 and ends with "... dan 2 soal lain".
std::string refusalMessage(const QuestionFile& file) {
    if (!file.problem.empty()) return "Tidak ada soal yang ditambahkan. " + file.problem;
    std::string message = std::to_string(file.refused.size()) +
                          " soal tidak bisa diimport, jadi tidak ada soal yang ditambahkan:";
    for (std::size_t i = 0; i < file.refused.size() && i < kListedRefusals; ++i) {
        message += "\n" + describe(file.refused[i]);
    }
    if (file.refused.size() > kListedRefusals) {
        message += "\n... dan " + std::to_string(file.refused.size() - kListedRefusals) + " soal lain";
    }
    return message;
}

}  // namespace

QuestionImport::Outcome QuestionImport::importFile(const User& user, std::string_view quizIdText,
                                                   std::string_view bytes) {
    // Settled before the bytes are looked at, so a file for someone else's quiz is never parsed.
    UploadRefusal notTaught;
    const auto quizId = taughtQuiz(store_, classes_, user, quizIdText, notTaught);
    if (!quizId) return refused(notTaught.status, notTaught.message);
    if (bytes.size() > maxFileBytes_) {
        return refused(413, "Berkas soal terlalu besar; paling besar " + std::to_string(maxFileBytes_ / 1024) + " KB");
    }

    // The reader gets only a yes-or-no test for picture paths, not the bucket. Parsing ends before
    // the transaction starts, so a large file does not prolong it.
    const QuestionFile file =
        readQuestionFile(bytes, [this](std::string_view path) { return bucket_.resolve(path).has_value(); });
    if (!file.importable()) return refused(400, refusalMessage(file));

    // Set inside the transaction and returned after it; a refusal does not throw, so it does not
    // roll the transaction back.
    std::optional<Outcome> refusal;
    store_.transaction([&](Sql& tx) {
        if (!tx.runOne("SELECT id FROM quizzes WHERE id = ?", {*quizId})) {
            refusal = refused(403, kNotYourQuiz);  // deleted since it was looked up
        } else if (quizzes_.settleAttempts(tx, *quizId)) {
            refusal = refused(409, kAttemptsOpen);
        } else {
            // settleAttempts holds the quiz until commit, so imports at once append one after the other.
            for (const auto& question : file.questions) appendQuestion(tx, *quizId, question);
        }
    });
    if (refusal) return *refusal;
    return {200,
            {kImported, std::to_string(file.questions.size()) + " soal ditambahkan dari berkas " +
                            formatName(file.format)}};
}

}  // namespace kampus::api
