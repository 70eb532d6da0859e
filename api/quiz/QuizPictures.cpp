#include "api/quiz/QuizPictures.h"

#include "protocol/Quiz.h"

namespace kampus::api {
namespace {

constexpr const char* kPictureColumns = "picture_path, jawaban1, jawaban2, jawaban3, jawaban4, jawaban5";

// Adds the paths of one row of kPictureColumns.
void collect(const SqlRow& row, std::set<std::string>& paths) {
    if (!row.text(0).empty()) paths.insert(row.text(0));
    for (std::size_t i = 1; i <= 5; ++i) {
        if (auto path = markedPicture(row.text(i))) paths.insert(std::move(*path));
    }
}

// `text` as a LIKE pattern that matches it literally, with "!" as the escape character.
std::string likeLiteral(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '%' || c == '_' || c == '!') out += '!';
        out += c;
    }
    return out;
}

}  // namespace

std::set<std::string> picturesOfQuiz(Sql& sql, std::int64_t quizId) {
    std::set<std::string> paths;
    for (const auto& row :
         sql.run(std::string("SELECT ") + kPictureColumns + " FROM quiz_questions WHERE quiz_id = ?", {quizId})) {
        collect(row, paths);
    }
    return paths;
}

std::int64_t quizUsesOfPicture(Sql& sql, const std::string& path) {
    // LIKE finds the candidates; the marker rule then decides, so "quis/a.png" never counts as a
    // use of "quis/a.pn".
    const std::string pattern = "%" + likeLiteral(pictureMarker(path)) + "%";
    std::string where = "picture_path = ?";
    SqlParams params{path};
    for (int i = 1; i <= 5; ++i) {
        where += " OR jawaban" + std::to_string(i) + " LIKE ? ESCAPE '!'";
        params.push_back(pattern);
    }
    std::int64_t uses = 0;
    for (const auto& row :
         sql.run(std::string("SELECT ") + kPictureColumns + " FROM quiz_questions WHERE " + where, params)) {
        if (row.text(0) == path) ++uses;
        for (std::size_t i = 1; i <= 5; ++i) {
            if (markedPicture(row.text(i)) == path) ++uses;
        }
    }
    return uses;
}

}  // namespace kampus::api
