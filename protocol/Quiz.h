// Quiz records shared by the quiz screens and kampus-api, and the three text formats every quiz
// screen reads: the answer string ("a#z#b#": one letter per question in server order, "z" for none),
// the verdict string ("y" marks a correct answer) and the picture marker ("#gambar#" + bucket path
// in an option text). Dates travel as "YYYY-MM-DD HH:MM:SS" on the server's clock (UTC).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/record/Record.h"

namespace kampus::protocol {

// Taking and reviewing (students). Forms list their fields in the order they are sent.
inline constexpr const char* kAttemptQuisUrl = "attemptquis.php";                    // id_quis, id_user
inline constexpr const char* kSendJawabanTimerQuisUrl = "sendjawabantimerquis.php";  // id_user, id_quis, jawaban
inline constexpr const char* kSendJawabanQuisUrl = "sendjawabanquis.php";            // id_user, id_quis, jawaban
inline constexpr const char* kGetReviewQuisUrl = "getreviewquis.php";                // id_quis, id_user

// Authoring (the quiz's lecturer). Writes answer ServerResponds.
inline constexpr const char* kGetQuisInfoUrl = "getquisinfo.php";  // id_quis, id_user -> DetailQuisResponse
inline constexpr const char* kUpdateQuisUrl = "updatequis.php";    // id, skorminimum, id_user, duration
// id_user, id_quis, soal, jawaban1..jawaban5, jawabanbenar
inline constexpr const char* kCreateSoalQuisUrl = "createsoalquis.php";
// id, id_user, soal, jawaban1..jawaban5, jawabanbenar
inline constexpr const char* kUpdateSoalQuisUrl = "updatesoalquis.php";
inline constexpr const char* kDeleteSoalQuisUrl = "deletesoalquis.php";      // id, id_user
inline constexpr const char* kDeleteQuisUrl = "deletequis.php";              // id_quis, id_user
inline constexpr const char* kDeleteGambarQuisUrl = "deletegambarquis.php";  // id, id_user
// Multipart: id (question), id_owner, file part "file" (a picture).
inline constexpr const char* kUploadImageQuisUrl = "uploadimagequis.php";
// Multipart: id (question), id_owner, opsi (a-e), file part "file" (a picture) -> UploadResponse
inline constexpr const char* kUploadImageOptionQuisUrl = "uploadimageoptionquis.php";
inline constexpr const char* kDeleteImageOptionQuisUrl = "deleteimageoptionquis.php";  // id, opsi, id_user
// Multipart: id_quis, id_user, file part "file" (a question file) -> UploadResponse
inline constexpr const char* kUploadExportSoalUrl = "uploadexportsoal.php";

inline constexpr const char* kPictureMarker = "#gambar#";

// One question. `jawabanbenar` (the correct letter) is sent only to the quiz's lecturer.
struct SoalJawabanQuis {
    std::string id, soal, jawaban1, jawaban2, jawaban3, jawaban4, jawaban5, jawabanbenar, link_gambar;
};
KAMPUS_RECORD(SoalJawabanQuis, id, soal, jawaban1, jawaban2, jawaban3, jawaban4, jawaban5, jawabanbenar, link_gambar)

// An attempt as it starts or resumes: its start and the server's now on one clock, the minutes
// allowed, the shuffle seed and the answers saved last ("" for a new attempt).
struct ListSoalQuisResponse {
    std::string result, message, attempttime, datetimenow;
    std::int32_t duration = 0, seed = 0;
    std::string lastjawaban;
    std::vector<SoalJawabanQuis> questions;
};
KAMPUS_RECORD(ListSoalQuisResponse, result, message, attempttime, datetimenow, duration, seed, lastjawaban, questions)

struct SendJawabanResponse {
    std::string result, message;
    std::int32_t score = 0, minimum_score = 0;
    bool is_complete = false;
};
KAMPUS_RECORD(SendJawabanResponse, result, message, score, minimum_score, is_complete)

// One finished attempt: its answers, verdicts and the seed of the order it was shown in.
struct InfoAttempQuis {
    std::string id;
    std::int32_t skor = 0;
    bool iscomplete = false;
    std::string complete_date, jawaban, apakahbenar;
    std::int32_t seed = 0;
};
KAMPUS_RECORD(InfoAttempQuis, id, skor, iscomplete, complete_date, jawaban, apakahbenar, seed)

struct ReviewQuisListResponse {
    std::string result, message;
    std::vector<SoalJawabanQuis> questions;
    std::vector<InfoAttempQuis> info_attempt;
};
KAMPUS_RECORD(ReviewQuisListResponse, result, message, questions, info_attempt)

// The quiz as its lecturer edits it; minimum score and minutes as decimal text.
struct DetailQuisResponse {
    std::string result, message, skorminimum, duration;
    std::vector<SoalJawabanQuis> questions;
};
KAMPUS_RECORD(DetailQuisResponse, result, message, skorminimum, duration, questions)

// The answer of the option picture upload and of the question import: `result` "failed" with the
// reason, or success with the stored file name (an upload) or what was imported.
struct UploadResponse {
    std::string result, message;
};
KAMPUS_RECORD(UploadResponse, result, message)

}  // namespace kampus::protocol
