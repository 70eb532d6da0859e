// The question import of the quiz authoring screen: a lecturer sends a question file for one of
// the quizzes of a class they teach. The file is judged whole first (see import/QuestionFile.h);
// only when every question in it can be taken are they all appended after the quiz's questions,
// in one transaction, with ids of our own. Like any added question, not while a student's attempt
// of the quiz is open (its answer string counts the questions).
#pragma once

#include <cstddef>
#include <string_view>

#include "api/Clock.h"
#include "api/accounts/User.h"
#include "api/files/Bucket.h"
#include "api/learning/ClassService.h"
#include "api/quiz/QuizService.h"
#include "api/store/Store.h"
#include "protocol/Quiz.h"

namespace kampus::api {

class QuestionImport {
public:
    QuestionImport(Store& store, const Clock& clock, const Bucket& bucket, QuizService& quizzes,
                   std::size_t maxFileBytes)
        : store_(store), classes_(store, clock), bucket_(bucket), quizzes_(quizzes), maxFileBytes_(maxFileBytes) {}

    std::size_t maxFileBytes() const { return maxFileBytes_; }

    // `status` is the HTTP status to answer with: 200 with what was added, or a 4xx whose message
    // says why nothing was (naming every refused question).
    struct Outcome {
        int status = 200;
        protocol::UploadResponse answer;
    };
    Outcome importFile(const User& user, std::string_view quizId, std::string_view bytes);

private:
    Store& store_;
    ClassService classes_;
    const Bucket& bucket_;
    QuizService& quizzes_;
    std::size_t maxFileBytes_;
};

}  // namespace kampus::api
