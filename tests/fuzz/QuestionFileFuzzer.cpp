// libFuzzer target of the imported question files (our JSON export, GIFT, Moodle XML). Nothing
// crashes; a file is either refused or every question in it is one we can store, and questions
// read from any format, written out as our export, read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "api/quiz/import/QuestionFile.h"
#include "protocol/Quiz.h"

using namespace kampus::api;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool inBucket(std::string_view path) { return path == "quis/a.png"; }

std::string asExport(const QuestionFile& file) {
    kampus::protocol::ListSoalQuisResponse envelope;
    for (const auto& q : file.questions) {
        envelope.questions.push_back({"1", q.soal, q.options[0], q.options[1], q.options[2], q.options[3], q.options[4],
                                      std::string(1, q.correct), q.picturePath});
    }
    return kampus::record::encode(envelope);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const QuestionFile file = readQuestionFile(bytes, inBucket, 50);
    check(file.questions.size() <= 50);
    if (!file.importable()) {
        check(file.questions.empty());
        for (std::size_t i = 0; i < file.refused.size(); ++i) {
            check(file.refused[i].number >= 1 && !file.refused[i].reason.empty());
            if (i > 0) check(file.refused[i].number > file.refused[i - 1].number);
        }
        return 0;
    }
    for (const auto& q : file.questions) {
        check(!questionProblem(q));
        check(q.picturePath.empty() || inBucket(q.picturePath));
    }
    const QuestionFile again = readQuestionFile(asExport(file), inBucket, 50);
    check(again.importable() && again.questions.size() == file.questions.size());
    for (std::size_t i = 0; i < file.questions.size(); ++i) {
        const auto &a = file.questions[i], &b = again.questions[i];
        check(a.soal == b.soal && a.correct == b.correct && a.picturePath == b.picturePath);
        for (std::size_t o = 0; o < 5; ++o) check(a.options[o] == b.options[o]);
    }
    return 0;
}
