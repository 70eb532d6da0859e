// The picture calls of QuizAuthoring: a question's picture and the pictures shown as options.
#include "api/quiz/QuizAuthoring.h"

#include "api/quiz/QuizPictures.h"

namespace kampus::api {
namespace {

// The columns QuizAuthoring::replacePicture names by number.
constexpr const char* kPictureFields[] = {"picture_path", "jawaban1", "jawaban2", "jawaban3", "jawaban4", "jawaban5"};

// 1-5 for the option letters "a" to "e"; nullopt for anything else.
std::optional<int> optionField(std::string_view letter) {
    // The size is tested first, so letter[0] is never read from an empty view. Capital letters are
    // refused too.
    if (letter.size() != 1 || letter[0] < 'a' || letter[0] > 'e') return std::nullopt;
    // The letter "c" gives 'c' - 'a' + 1 = 3, the index of jawaban3 in kPictureFields; 0 stays
    // free for the question's own picture.
    return letter[0] - 'a' + 1;
}

const UploadRefusal kBadLetter{400, "Opsi harus salah satu huruf a sampai e"};

// The picture a value of field `field` shows, or "".
std::string pictureIn(int field, const std::string& value) {
    // Field 0 holds a bare path, while an option holds free text that counts as a picture only
    // when it reads as a marker. A plain text option therefore gives "".
    return field == 0 ? value : markedPicture(value).value_or("");
}

}  // namespace

std::optional<UploadRefusal> QuizAuthoring::replacePicture(std::int64_t questionId, int field, const std::string& value,
                                                           const std::string& stored, bool mustShowPicture) {
    // The index is not checked here: callers must pass 0 or a number from optionField.
    const std::string column = kPictureFields[field];
    std::optional<UploadRefusal> refused;
    std::string previous;
    try {
        store_.transaction([&](Sql& tx) {
            // The column name comes from the fixed table above, never from the request.
            const auto row = tx.runOne("SELECT " + column + " FROM quiz_questions WHERE id = ?", {questionId});
            if (!row) {
                refused = UploadRefusal{404, "Soal quis tidak ditemukan"};
                return;
            }
            // Kept outside the transaction, because the old file may go only once the row has
            // stopped naming it.
            previous = pictureIn(field, row->text(0));
            if (mustShowPicture && previous.empty()) {
                // Field 3 gives 'a' + 3 - 1 = 'c'. This holds for options only, and
                // clearOptionPicture is the one caller that sets mustShowPicture.
                refused =
                    UploadRefusal{409, "Opsi " + std::string(1, char('a' + field - 1)) + " tidak memiliki gambar"};
                return;
            }
            tx.run("UPDATE quiz_questions SET " + column + " = ? WHERE id = ?", {value, questionId});
        });
    } catch (...) {
        // A rollback restores the row but cannot take back a file already in the bucket, so the
        // new picture is removed by hand before the error goes on.
        if (!stored.empty()) uploads_.discard(stored);
        throw;
    }
    if (refused) {
        if (!stored.empty()) uploads_.discard(stored);
        return refused;
    }
    // Runs after the transaction, when this row no longer holds the old path. Copied quizzes share
    // pictures, so another question may still need the file.
    uploads_.releaseIfUnused(previous);
    return std::nullopt;
}

std::optional<UploadRefusal> QuizAuthoring::setQuestionPicture(const User& user, std::string_view questionId,
                                                               std::string_view picture) {
    UploadRefusal refusal;
    const auto own = ownQuestion(user, questionId, refusal);
    if (!own) return refusal;
    // Ownership is settled before the upload is stored, so a refused user leaves no file behind.
    const auto stored = uploads_.storePicture(picture, kQuizPictureFolder, refusal);
    if (!stored) return refusal;
    // The path goes in twice: as the new column value and as the file to discard if the row is not
    // written.
    return replacePicture(own->id, 0, *stored, *stored);
}

std::optional<UploadRefusal> QuizAuthoring::clearQuestionPicture(const User& user, std::string_view questionId) {
    UploadRefusal refusal;
    const auto own = ownQuestion(user, questionId, refusal);
    if (!own) return refusal;
    // Nothing was stored, so there is nothing to discard. Clearing a question that has no picture
    // succeeds.
    return replacePicture(own->id, 0, "", "");
}

std::optional<std::string> QuizAuthoring::setOptionPicture(const User& user, std::string_view questionId,
                                                           std::string_view letter, std::string_view picture,
                                                           UploadRefusal& refusal) {
    const auto own = ownQuestion(user, questionId, refusal);
    if (!own) return std::nullopt;
    // Checked before storing, so a bad letter needs no file removed.
    const auto field = optionField(letter);
    if (!field) {
        refusal = kBadLetter;
        return std::nullopt;
    }
    const auto stored = uploads_.storePicture(picture, kQuizPictureFolder, refusal);
    if (!stored) return std::nullopt;
    // The row gets the marker, but discarding needs the bare path, so here the two arguments
    // differ.
    if (auto refused = replacePicture(own->id, *field, pictureMarker(*stored), *stored)) {
        refusal = *refused;
        return std::nullopt;
    }
    return stored;
}

std::optional<UploadRefusal> QuizAuthoring::clearOptionPicture(const User& user, std::string_view questionId,
                                                               std::string_view letter) {
    UploadRefusal refusal;
    const auto own = ownQuestion(user, questionId, refusal);
    if (!own) return refusal;
    const auto field = optionField(letter);
    if (!field) return kBadLetter;
    return replacePicture(own->id, *field, "", "", true);
}

}  // namespace kampus::api
