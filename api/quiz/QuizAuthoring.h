// The quiz of a module as its lecturer edits it: the settings, the questions with their correct
// letters, the question and option pictures, and the whole quiz's removal. Only the lecturer (role
// Dosen) of the class the quiz's subject belongs to reads or changes it (see Teaching.h).
//
// Answer strings hold one entry per question in server order, so while a student's attempt is
// open no question is added or removed (texts, options and correct letters may still change: the
// score is taken from the stored letters when the attempt closes). Pictures follow the bucket rules
// of Uploads.h; an option marker sent in a form may only name a picture the quiz already uses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/Clock.h"
#include "api/accounts/User.h"
#include "api/files/Uploads.h"
#include "api/learning/ClassService.h"
#include "api/quiz/QuizService.h"
#include "api/store/Store.h"
#include "protocol/Quiz.h"

namespace kampus::api {

// A question as the authoring form sends it: the texts as typed and the correct letter.
struct QuestionForm {
    std::string_view soal;
    std::string_view jawaban[5];
    std::string_view jawabanbenar;
};

// Every call answers why it was refused as an UploadRefusal: the HTTP status and the message the
// lecturer reads. Nothing changes on refusal.
class QuizAuthoring {
public:
    QuizAuthoring(Store& store, const Clock& clock, QuizService& quizzes, BucketUploads& uploads)
        : store_(store), classes_(store, clock), quizzes_(quizzes), uploads_(uploads) {}

    // The settings as decimal text and the questions in server order, correct letters included.
    std::optional<protocol::DetailQuisResponse> detail(const User& user, std::string_view quizId,
                                                       UploadRefusal& refusal);
    // The texts as typed: the minimum score 0-100, the minutes from 1 to a day.
    std::optional<UploadRefusal> updateSettings(const User& user, std::string_view quizId,
                                                std::string_view minimumScore, std::string_view durationMinutes);

    std::optional<UploadRefusal> addQuestion(const User& user, std::string_view quizId, const QuestionForm& form);
    // Keeps the question's place and picture.
    std::optional<UploadRefusal> updateQuestion(const User& user, std::string_view questionId,
                                                const QuestionForm& form);
    std::optional<UploadRefusal> deleteQuestion(const User& user, std::string_view questionId);
    // The quiz with its questions and attempts; its module can have a new quiz afterwards.
    std::optional<UploadRefusal> deleteQuiz(const User& user, std::string_view quizId);

    std::optional<UploadRefusal> setQuestionPicture(const User& user, std::string_view questionId,
                                                    std::string_view picture);
    std::optional<UploadRefusal> clearQuestionPicture(const User& user, std::string_view questionId);
    // Option `letter` ("a" to "e") becomes the marker of the stored picture; answers its bucket path.
    std::optional<std::string> setOptionPicture(const User& user, std::string_view questionId, std::string_view letter,
                                                std::string_view picture, UploadRefusal& refusal);
    // Empties an option that shows a picture (an option of plain text is refused: its text stays).
    std::optional<UploadRefusal> clearOptionPicture(const User& user, std::string_view questionId,
                                                    std::string_view letter);

private:
    struct OwnQuestion {
        std::int64_t id = 0, quizId = 0;
    };
    std::optional<std::int64_t> ownQuiz(const User& user, std::string_view quizId, UploadRefusal& refusal);
    std::optional<OwnQuestion> ownQuestion(const User& user, std::string_view questionId, UploadRefusal& refusal);
    // Sets field `field` of the question (0: its picture path, 1-5: option a-e) to `value` and
    // releases the picture the old value showed. `stored` is the file just stored for the new
    // value, removed again when the row cannot be written. With `mustShowPicture`, an old value
    // without a picture is refused and nothing changes.
    std::optional<UploadRefusal> replacePicture(std::int64_t questionId, int field, const std::string& value,
                                                const std::string& stored, bool mustShowPicture = false);

    Store& store_;
    ClassService classes_;
    QuizService& quizzes_;
    BucketUploads& uploads_;
};

}  // namespace kampus::api
