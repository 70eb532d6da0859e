// A quiz's questions as they are stored: served in order of position (then id), each with its five
// option texts (plain text or a picture marker), its correct letter and its picture's bucket path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/store/Store.h"

namespace kampus::api {

struct NewQuestion {
    std::string soal;
    std::string options[5];   // a to e: text, or a picture marker
    char correct = 'a';       // 'a' to 'e'
    std::string picturePath;  // bucket path of the question's picture; empty: none
};

struct StoredQuestion {
    std::int64_t id = 0;
    NewQuestion content;
};

std::vector<StoredQuestion> questionsOf(Sql& sql, std::int64_t quizId);

// Why the question cannot be stored as it stands (no text, a correct letter outside a-e); nullopt
// when it can.
std::optional<std::string> questionProblem(const NewQuestion& question);

// Appends a question (checked with questionProblem) after the quiz's last one; answers its id.
std::int64_t appendQuestion(Sql& tx, std::int64_t quizId, const NewQuestion& question);

}  // namespace kampus::api
