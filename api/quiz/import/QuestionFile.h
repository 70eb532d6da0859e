// A question file a lecturer imports into a quiz: our own JSON export, a GIFT text bank or a Moodle
// XML file, told apart by content. The file is read whole and judged whole: every question that
// cannot become one of ours (five options a to e, one correct letter) is named with its reason,
// so the lecturer can mend the file and send it again. Nothing here writes anything.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "api/quiz/QuizQuestions.h"

namespace kampus::api {

enum class QuestionFormat { Json, Gift, MoodleXml };
const char* formatName(QuestionFormat format);

// What a file holds, judged by its first meaningful byte: "{" JSON, "<" XML, anything else GIFT.
QuestionFormat detectFormat(std::string_view bytes);

// One question of the file that cannot be imported: its 1-based number in the file, the start of
// its text (empty when it has none) and why.
struct RefusedQuestion {
    std::size_t number = 0;
    std::string start;
    std::string reason;
};
// "Soal 2 ("Ibu kota Indonesia adalah…"): <reason>"
std::string describe(const RefusedQuestion& refused);
// How a question is named in messages: "Soal 2 ("Ibu kota…")", or "Soal 2" without text.
std::string questionName(std::size_t number, std::string_view text);

struct QuestionFile {
    QuestionFormat format = QuestionFormat::Json;
    std::vector<NewQuestion> questions;     // in file order, when none was refused
    std::vector<RefusedQuestion> refused;   // in file order
    std::string problem;                    // the file as a whole cannot be read; empty when it can
    bool importable() const { return problem.empty() && refused.empty() && !questions.empty(); }
};

// True when `path` (relative to the bucket) names a file the bucket holds.
using PictureExists = std::function<bool(std::string_view path)>;

inline constexpr std::size_t kMaxImportQuestions = 500;

// Reads and judges the whole file. Pictures (a question's picture, an option's picture marker) must
// name files already in the bucket; a file with more than `maxQuestions` questions is refused.
QuestionFile readQuestionFile(std::string_view bytes, const PictureExists& pictureExists,
                              std::size_t maxQuestions = kMaxImportQuestions);

}  // namespace kampus::api
