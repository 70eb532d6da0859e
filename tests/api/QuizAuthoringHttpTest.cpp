// Authoring quizzes over HTTP, on SQLite and on PostgreSQL: the lecturer's detail with the correct
// letters, settings typed as text, questions added, changed and removed (and held back while a
// student's attempt is open), question and option pictures stored, replaced and released, and the
// quiz removed so that its module can have a new one. Every refused call changes nothing.
#include <gtest/gtest.h>

#include <regex>

#include "api/learning/DemoClass.h"
#include "api/learning/LearningService.h"
#include "api/learning/SubjectCopy.h"
#include "api/quiz/QuizAuthoring.h"
#include "api/quiz/QuizPictures.h"
#include "api/quiz/QuizService.h"
#include "tests/api/FaultyStore.h"
#include "tests/api/LearningWorld.h"
#include "tests/api/QuizChecks.h"
#include "tests/api/UploadSupport.h"

namespace kampus::test {
namespace {

using namespace std::chrono_literals;

// SetUp stores these two and the detail test expects them back as the texts "75" and "10", so a
// change here has to be made there too.
constexpr std::int64_t kMinimum = 75, kDurationMinutes = 10;
// 10 * 60 + 31 = 631 s, one second more than the 600 s of the quiz plus the grace, so an attempt
// is over even if it may still be handed in at exactly 630 s.
constexpr auto kPastTheDeadline = std::chrono::seconds(kDurationMinutes * 60) + 31s;  // grace is 30 s
// 102400 bytes. The picture test builds one of 102401 bytes, a single byte over, to meet the limit
// exactly.
constexpr std::size_t kMaxPicture = 100 * 1024;

// Only the picture limit is set, so the refusal for size can be provoked with a small body; the
// other options keep their defaults.
api::ApiOptions smallPictures() {
    api::ApiOptions options;
    options.uploads.maxPictureBytes = kMaxPicture;
    return options;
}

// Each test gets its own harness on the backend of its parameter, with one quiz on the PDF module
// and two questions. The helpers act as the lecturer unless a person is passed in, and return the
// answer unjudged, so the same helper serves accepted and refused calls.
class QuizAuthoringHttpTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        KAMPUS_SKIP_WITHOUT(api_.database());
        w_ = buildLearningWorld(api_);
        quiz_ = *api_.server().learning().subjects().createQuiz(w_.pdfModule);
        auto& quizzes = api_.server().quizzes();
        std::string problem;
        // A fatal failure here keeps the test body from running, so no test works on a quiz
        // without its known settings.
        ASSERT_TRUE(quizzes.setSettings(quiz_, {kMinimum, kDurationMinutes}, problem)) << problem;
        // questions_[0] is "Soal b" with correct letter b and questions_[1] is "Soal d" with
        // correct letter d. The answer string "b#d#" is therefore fully right until a test edits a
        // letter.
        for (const char correct : std::string("bd")) {
            api::NewQuestion q{std::string("Soal ") + correct, {"satu", "dua", "tiga", "empat", "lima"}, correct, ""};
            questions_.push_back(*quizzes.addQuestion(quiz_, q, problem));
        }
    }

    // A form post as the authoring screen sends it: the bearer token and the stored user id.
    Answer post(const LearningWorld::Person& p, const std::string& endpoint, Fields fields) {
        // The list is taken by value, so the id is added to a copy and a caller can reuse its own
        // fields.
        fields.emplace_back("id_user", idText(p.id));
        return api_.post("play/api/" + endpoint, fields, {{"Authorization", "Bearer " + p.token}});
    }
    // Uploads name the user in "id_owner", where the plain posts use "id_user". The file is
    // announced as gambar.png of type image/png whatever the bytes are, so a refusal of a PDF or
    // of text can only come from looking at the content.
    Answer upload(const LearningWorld::Person& p, const std::string& endpoint, Fields fields,
                  const std::string& bytes) {
        fields.emplace_back("id_owner", idText(p.id));
        return api_.request("POST", "play/api/" + endpoint,
                            multipartBody(fields, {{"file", "gambar.png", "image/png", bytes}}), multipartType(),
                            {{"Authorization", "Bearer " + p.token}});
    }
    Answer detail() { return post(w_.dosen, "getquisinfo.php", {{"id_quis", idText(quiz_)}}); }
    // The id field differs by call: "id_quis" with the quiz when a question is created, "id" with
    // the question when one is changed. The options must hold at least five entries, since they
    // are read by index without a check.
    Fields questionFields(const std::string& idField, std::int64_t id, const std::string& soal,
                          const std::vector<std::string>& options, const std::string& correct) {
        Fields f{{idField, idText(id)}, {"soal", soal}};
        // The form counts from 1, so options[0], which is option a, goes out as "jawaban1" and
        // options[4], option e, as "jawaban5".
        for (std::size_t i = 0; i < 5; ++i) f.emplace_back("jawaban" + std::to_string(i + 1), options[i]);
        f.emplace_back("jawabanbenar", correct);
        return f;
    }
    Answer addQuestion(const std::string& soal, const std::vector<std::string>& options, const std::string& correct) {
        return post(w_.dosen, "createsoalquis.php", questionFields("id_quis", quiz_, soal, options, correct));
    }
    Answer updateQuestion(std::int64_t id, const std::string& soal, const std::vector<std::string>& options,
                          const std::string& correct) {
        return post(w_.dosen, "updatesoalquis.php", questionFields("id", id, soal, options, correct));
    }
    Answer questionPicture(std::int64_t question, const std::string& bytes) {
        return upload(w_.dosen, "uploadimagequis.php", {{"id", idText(question)}}, bytes);
    }
    // The letter is sent as given, without a check, so that tests can also pass ones outside a-e.
    Answer optionPicture(std::int64_t question, const std::string& opsi, const std::string& bytes) {
        return upload(w_.dosen, "uploadimageoptionquis.php", {{"id", idText(question)}, {"opsi", opsi}}, bytes);
    }
    // Reads one column straight from the store, past the API, so a test sees what was really
    // written. A column name cannot be a bound parameter and is joined into the text, while the id
    // is bound. The question must exist, because the row is dereferenced unchecked.
    std::string column(std::int64_t question, const std::string& name) {
        return api_.server()
            .store()
            .runOne("SELECT " + name + " FROM quiz_questions WHERE id = ?", {question})
            ->text(0);
    }
    // The condition is joined into the statement as it stands; the tests build it from literals
    // and numeric ids.
    std::int64_t count(const std::string& table, const std::string& where) {
        return api_.server().store().runOne("SELECT COUNT(*) FROM " + table + " WHERE " + where)->integer(0);
    }
    std::filesystem::path bucket() const { return api::bucketFolder(api_.database().dataDir()); }
    // An empty path needs its own check: joined to the bucket it names the bucket folder itself,
    // which exists, and a question without a picture would seem to have one.
    bool inBucket(const std::string& path) const { return !path.empty() && std::filesystem::exists(bucket() / path); }
    // Taken before a call that must be refused and compared afterwards. It has to be taken again
    // for each case wherever accepted calls come in between.
    std::string snapshot() { return quizState(api_); }

    ApiHarness api_{GetParam(), smallPictures()};
    LearningWorld w_;
    std::int64_t quiz_ = 0;
    // Ids in the order the questions were added, which is also the order the server lists them in.
    std::vector<std::int64_t> questions_;
};

// Used with regex_match, which needs the whole string to fit, so a path with the "#gambar#" marker
// still in front of it does not pass.
const std::regex kQuizPicture("quis/[0-9a-f]{32}\\.png");

TEST_P(QuizAuthoringHttpTest, TheLecturerReadsSettingsAndQuestionsWithTheirCorrectLettersInServerOrder) {
    // Only the second question gets a picture, so one answer shows both forms of "link_gambar":
    // empty for the first and a path for the second.
    ASSERT_EQ(questionPicture(questions_[1], samplePng()).status, 200);
    const auto a = detail();
    ASSERT_EQ(a.status, 200) << a.body;
    EXPECT_EQ(a.result(), "success");
    // The settings and ids are JSON strings here, not numbers, so a change to numbers would fail
    // these comparisons.
    EXPECT_EQ(a.json["skorminimum"], "75");
    EXPECT_EQ(a.json["duration"], "10");
    ASSERT_EQ(a.json["questions"].size(), 2u);
    EXPECT_EQ(a.json["questions"][0]["id"], idText(questions_[0]));
    EXPECT_EQ(a.json["questions"][0]["soal"], "Soal b");
    EXPECT_EQ(a.json["questions"][0]["jawaban4"], "empat");
    EXPECT_EQ(a.json["questions"][0]["jawabanbenar"], "b");
    EXPECT_EQ(a.json["questions"][0]["link_gambar"], "");
    EXPECT_EQ(a.json["questions"][1]["jawabanbenar"], "d");
    EXPECT_TRUE(std::regex_match(a.json["questions"][1]["link_gambar"].get<std::string>(), kQuizPicture));
}

TEST_P(QuizAuthoringHttpTest, SettingsTypedAsTextAreTakenInRangeAndRefusedOtherwise) {
    struct Case {
        const char* skorminimum;
        const char* duration;
        bool accepted;
    };
    // The accepted rows hold both ends of each range, 0 and 100 for the minimum score and 1 and
    // 1440 for the minutes; 101, -1, 0 and 1441 lie just outside. The rest are not plain whole
    // numbers, among them a leading space, an exponent and a fraction, or are far too large.
    const Case cases[] = {
        {"0", "1", true},     {"100", "1440", true}, {"60", "45", true},           {"101", "30", false},
        {"-1", "30", false},  {"70", "0", false},    {"70", "1441", false},        {"", "30", false},
        {"70", "", false},    {"abc", "30", false},  {"70", "1 jam", false},       {" 70", "30", false},
        {"7e1", "30", false}, {"70.5", "30", false}, {"99999999999", "30", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.skorminimum) + " / " + c.duration);
        const std::string before = detail().body;
        const auto a = post(w_.dosen, "updatequis.php",
                            {{"id", idText(quiz_)}, {"skorminimum", c.skorminimum}, {"duration", c.duration}});
        if (c.accepted) {
            EXPECT_EQ(a.status, 200) << a.body;
            // The stored value is compared with the text as typed. That works because no accepted
            // case has a leading zero, which would not come back the same.
            EXPECT_EQ(detail().json["skorminimum"], c.skorminimum);
            EXPECT_EQ(detail().json["duration"], c.duration);
        } else {
            EXPECT_EQ(a.status, 400) << a.body;
            EXPECT_EQ(a.result(), "failed");
            EXPECT_FALSE(a.message().empty());
            // Comparing the whole body shows that the two settings are stored together or not at
            // all: for "70" with "0" the valid minimum must not be kept when the duration is
            // refused.
            EXPECT_EQ(detail().body, before) << "nothing stored";
        }
    }
}

TEST_P(QuizAuthoringHttpTest, QuestionsAreAddedChangedInPlaceAndRemovedWithoutReordering) {
    ASSERT_EQ(addQuestion("Soal baru", {"1", "2", "3", "4", "5"}, "e").status, 200);
    ASSERT_EQ(addQuestion("Soal akhir", {"v", "w", "x", "y", "z"}, "a").status, 200);
    auto a = detail();
    ASSERT_EQ(a.json["questions"].size(), 4u);
    EXPECT_EQ(a.json["questions"][2]["soal"], "Soal baru");
    EXPECT_EQ(a.json["questions"][2]["jawabanbenar"], "e");
    // The create call's answer is not used for the id; it is read from the detail, where it is
    // text and has to be converted for the removal below.
    const auto third = std::stoll(a.json["questions"][2]["id"].get<std::string>());

    // The first question changes in place and keeps its picture.
    ASSERT_EQ(questionPicture(questions_[0], samplePng()).status, 200);
    const std::string picture = column(questions_[0], "picture_path");
    // The form has no field for the question's picture, so the update must leave the stored path
    // alone rather than clear it.
    const auto changed = updateQuestion(questions_[0], "Soal diubah", {"A1", "B1", "C1", "D1", "E1"}, "c");
    ASSERT_EQ(changed.status, 200) << changed.body;
    ASSERT_EQ(post(w_.dosen, "deletesoalquis.php", {{"id", idText(third)}}).status, 200);
    a = detail();
    std::string order;
    for (const auto& q : a.json["questions"]) order += q["soal"].get<std::string>() + ";";
    // The third of four is gone and the others keep their places. An update done as remove and add
    // would have put "Soal diubah" last.
    EXPECT_EQ(order, "Soal diubah;Soal d;Soal akhir;");
    EXPECT_EQ(a.json["questions"][0]["jawaban5"], "E1");
    EXPECT_EQ(a.json["questions"][0]["jawabanbenar"], "c");
    EXPECT_EQ(a.json["questions"][0]["link_gambar"], picture);
    EXPECT_TRUE(inBucket(picture));

    // What a student now takes is what was authored, still without the letters.
    const auto taken =
        api_.post("play/api/attemptquis.php", {{"id_quis", idText(quiz_)}, {"id_user", idText(w_.murid.id)}},
                  {{"Authorization", "Bearer " + w_.murid.token}});
    ASSERT_EQ(taken.json["questions"].size(), 3u);
    EXPECT_EQ(taken.json["questions"][0]["soal"], "Soal diubah");
    // The key is still present in the student's answer, only with an empty value.
    EXPECT_EQ(taken.json["questions"][0]["jawabanbenar"], "");
    // The letters c, d and a belong to the changed first question, the untouched second one and
    // the added last one. If the first were still scored with its old letter b, the result would
    // be below 100.
    const auto done = api_.post("play/api/sendjawabanquis.php",
                                {{"id_user", idText(w_.murid.id)}, {"id_quis", idText(quiz_)}, {"jawaban", "c#d#a#"}},
                                {{"Authorization", "Bearer " + w_.murid.token}});
    EXPECT_EQ(done.json["score"], 100) << "scored with the letters as edited";
}

TEST_P(QuizAuthoringHttpTest, AQuestionThatCannotBeStoredIsRefusedWithItsReasonAndChangesNothing) {
    // Gives the quiz one picture of its own, held by option a of the second question, so that a
    // marker pointing at it can be tried as option b of other questions.
    ASSERT_EQ(optionPicture(questions_[1], "a", samplePng()).status, 200);
    const std::string used = column(questions_[1], "jawaban1");  // "#gambar#quis/<hex>.png"
    struct Case {
        const char* name;
        std::string soal;
        std::string option;  // option b
        std::string correct;
        int status;
    };
    // The marker cases turn on what follows "#gambar#". With nothing or a space after it the
    // option is ordinary text. With a path after it, even behind other text, it counts as a
    // reference and is accepted here only for a picture the quiz already uses.
    const Case cases[] = {
        {"no text", "", "dua", "a", 400},
        {"blank text", "  \t ", "dua", "a", 400},
        {"letter f", "Soal", "dua", "f", 400},
        {"upper-case letter", "Soal", "dua", "A", 400},
        {"no letter", "Soal", "dua", "", 400},
        {"two letters", "Soal", "dua", "ab", 400},
        {"marker at a module's PDF", "Soal", "#gambar#materi/pengantar.pdf", "a", 400},
        {"marker out of the bucket", "Soal", "#gambar#../../kampus.db", "a", 400},
        {"marker at a picture of no quiz", "Soal", "#gambar#quis/00000000000000000000000000000000.png", "a", 400},
        {"marker after text", "Soal", "lihat #gambar#informasi/x.png", "a", 400},
        {"a picture this quiz uses", "Soal", used, "a", 200},
        {"the marker alone is plain text", "Soal", "#gambar#", "e", 200},
        {"a marker followed by a space is plain text", "Soal", "#gambar# dua", "e", 200},
    };
    for (const auto& c : cases) {
        // Both ways of storing a question must apply the same rules, so each case runs once as a
        // new question and once as a change to the first one.
        for (const bool create : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (create ? " (new question)" : " (changed question)"));
            // Accepted cases add or change questions, so the state to compare with is read anew
            // each round.
            const std::string before = snapshot();
            const std::vector<std::string> options{"satu", c.option, "tiga", "empat", "lima"};
            const auto a = create ? addQuestion(c.soal, options, c.correct)
                                  : updateQuestion(questions_[0], c.soal, options, c.correct);
            EXPECT_EQ(a.status, c.status) << a.body;
            if (c.status == 200) continue;
            EXPECT_EQ(a.result(), "failed");
            EXPECT_FALSE(a.message().empty());
            EXPECT_EQ(snapshot(), before);
        }
    }
}

TEST_P(QuizAuthoringHttpTest, QuestionsAreNeitherAddedNorRemovedWhileAStudentsAttemptIsOpen) {
    const Fields student{{"id_quis", idText(quiz_)}, {"id_user", idText(w_.murid.id)}};
    const httplib::Headers bearer{{"Authorization", "Bearer " + w_.murid.token}};
    ASSERT_EQ(api_.post("play/api/attemptquis.php", student, bearer).result(), "success");
    Fields save = student;
    save.emplace_back("jawaban", "b#a#");
    // With the correct letters b and d, the saved "b#a#" has its first answer right and its second
    // wrong at this point.
    ASSERT_EQ(api_.post("play/api/sendjawabantimerquis.php", save, bearer).status, 200);

    // Read after the attempt was started and saved, so those writes are not mistaken for an effect
    // of the refused calls.
    const std::string before = snapshot();
    EXPECT_EQ(addQuestion("Soal baru", {"1", "2", "3", "4", "5"}, "a").status, 409);
    EXPECT_EQ(post(w_.dosen, "deletesoalquis.php", {{"id", idText(questions_[0])}}).status, 409);
    EXPECT_EQ(snapshot(), before);
    // A change in place keeps every answer string meaningful, so it goes through at once.
    EXPECT_EQ(updateQuestion(questions_[1], "Soal d", {"satu", "dua", "tiga", "empat", "lima"}, "a").status, 200);

    // Once its time is over the attempt is scored with what it saved, against the questions it was
    // taken with, and then the quiz can grow again.
    api_.clock().advance(kPastTheDeadline);
    // Adding is the first call after the deadline, so it has to close the overdue attempt itself
    // before the new question goes in; no student call has done so.
    ASSERT_EQ(addQuestion("Soal baru", {"1", "2", "3", "4", "5"}, "a").status, 200);
    const auto review = api_.post("play/api/getreviewquis.php", student, bearer);
    ASSERT_EQ(review.json["info_attempt"].size(), 1u) << review.body;
    EXPECT_EQ(review.json["info_attempt"][0]["jawaban"], "b#a#");
    // One mark for each question. There are two although the quiz now has three, and the second is
    // a y because the letter was changed to a before the attempt was scored.
    EXPECT_EQ(review.json["info_attempt"][0]["apakahbenar"], "yy");
    EXPECT_EQ(review.json["info_attempt"][0]["skor"], 100);
    EXPECT_EQ(post(w_.dosen, "deletesoalquis.php", {{"id", idText(questions_[0])}}).status, 200);
}

TEST_P(QuizAuthoringHttpTest, AQuestionPictureIsStoredReplacedAndReleased) {
    // Two different pictures, so that comparing the file's bytes tells which of them is stored.
    const std::string first = samplePng(4), second = samplePng(6);
    ASSERT_EQ(questionPicture(questions_[0], first).status, 200);
    const std::string firstPath = column(questions_[0], "picture_path");
    EXPECT_TRUE(std::regex_match(firstPath, kQuizPicture)) << firstPath;
    ASSERT_TRUE(inBucket(firstPath));
    EXPECT_EQ(folderListing(bucket())[firstPath], first);

    ASSERT_EQ(questionPicture(questions_[0], second).status, 200);
    const std::string secondPath = column(questions_[0], "picture_path");
    // A replacement gets a new path instead of overwriting the file under the old one.
    EXPECT_NE(secondPath, firstPath);
    EXPECT_FALSE(inBucket(firstPath)) << "the replaced picture is used by nothing";
    EXPECT_EQ(folderListing(bucket())[secondPath], second);

    // Refused for what the bytes are, whatever the name says; nothing changes.
    std::string big = samplePng();
    // Filled with zero bytes up to 102401. The sample must be smaller than the limit, or the
    // unsigned subtraction would wrap round to a huge count.
    big.append(kMaxPicture + 1 - big.size(), '\0');
    // Content that is not a whole PNG answers 415, even when it begins like one, as the halved
    // picture does. The padded one begins with a complete PNG and is refused for its size with
    // 413.
    const struct {
        const char* name;
        std::string bytes;
        int status;
    } refused[] = {
        {"a PDF", samplePdf(), 415},
        {"text", "bukan gambar", 415},
        {"PNG cut short", second.substr(0, second.size() / 2), 415},
        {"over the limit", big, 413},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        const std::string before = snapshot();
        const auto a = questionPicture(questions_[0], r.bytes);
        EXPECT_EQ(a.status, r.status) << a.body;
        EXPECT_EQ(a.result(), "failed");
        EXPECT_EQ(snapshot(), before);
    }

    ASSERT_EQ(post(w_.dosen, "deletegambarquis.php", {{"id", idText(questions_[0])}}).status, 200);
    EXPECT_EQ(column(questions_[0], "picture_path"), "");
    EXPECT_FALSE(inBucket(secondPath));
    // An empty bucket shows more than the release of the second picture: none of the refused
    // uploads above left a file either.
    EXPECT_EQ(folderListing(bucket()).size(), 0u);
}

TEST_P(QuizAuthoringHttpTest, AnOptionPictureBecomesTheOptionsMarkerAndGoesWithIt) {
    const auto a = optionPicture(questions_[0], "c", samplePng());
    ASSERT_EQ(a.status, 200) << a.body;
    // The answer has no field of its own for the path; on success "message" carries it, and the
    // screen's marker is built from that.
    EXPECT_EQ(a.keys(), (std::vector<std::string>{"result", "message"}));
    EXPECT_EQ(a.result(), "success");
    const std::string path = a.message();
    EXPECT_TRUE(std::regex_match(path, kQuizPicture)) << path;
    EXPECT_EQ(column(questions_[0], "jawaban3"), "#gambar#" + path);
    EXPECT_TRUE(inBucket(path));

    // Saving the form as the screen does (the marker kept in the option's input) keeps the picture.
    ASSERT_EQ(updateQuestion(questions_[0], "Soal b", {"satu", "dua", "#gambar#" + path, "empat", "lima"}, "c").status,
              200);
    EXPECT_TRUE(inBucket(path));
    // Replacing the option's picture releases the old one.
    ASSERT_EQ(optionPicture(questions_[0], "c", samplePng(8)).status, 200);
    // markedPicture takes the path out of the marker. Dereferencing it needs the option to hold a
    // picture, which the accepted upload just above ensures.
    const std::string replaced = *api::markedPicture(column(questions_[0], "jawaban3"));
    // The old file may go only because no option names it any longer; the save before this kept
    // the same marker and so had to keep the file.
    EXPECT_FALSE(inBucket(path));
    EXPECT_TRUE(inBucket(replaced));
    // Typing text over the marker releases it too.
    ASSERT_EQ(updateQuestion(questions_[0], "Soal b", {"satu", "dua", "tiga", "empat", "lima"}, "c").status, 200);
    EXPECT_FALSE(inBucket(replaced));

    ASSERT_EQ(optionPicture(questions_[0], "e", samplePng()).status, 200);
    const std::string onE = *api::markedPicture(column(questions_[0], "jawaban5"));
    // An option without a picture keeps its text; a letter outside a-e changes nothing.
    for (const std::string& opsi :
         {std::string("a"), std::string("f"), std::string(""), std::string("E"), std::string("ab")}) {
        SCOPED_TRACE("opsi [" + opsi + "]");
        const std::string before = snapshot();
        const auto removed =
            post(w_.dosen, "deleteimageoptionquis.php", {{"id", idText(questions_[0])}, {"opsi", opsi}});
        // Letter a is valid but its option holds the text "satu", so there is no picture to remove
        // and the answer is 409. The other values, including the capital E and the two letters,
        // name no option and give 400.
        EXPECT_EQ(removed.status, opsi == "a" ? 409 : 400) << removed.body;
        // An upload to option a would succeed and change the question, so x stands in for it and
        // each round tries a refused letter.
        const auto uploaded = optionPicture(questions_[0], opsi == "a" ? "x" : opsi, samplePng());
        EXPECT_EQ(uploaded.status, 400) << uploaded.body;
        EXPECT_EQ(uploaded.result(), "failed");
        EXPECT_EQ(snapshot(), before);
    }
    const auto removed = post(w_.dosen, "deleteimageoptionquis.php", {{"id", idText(questions_[0])}, {"opsi", "e"}});
    ASSERT_EQ(removed.status, 200) << removed.body;
    // Removing the picture leaves the option empty; the text it had before the upload does not
    // come back.
    EXPECT_EQ(column(questions_[0], "jawaban5"), "");
    EXPECT_EQ(column(questions_[0], "jawaban1"), "satu");
    EXPECT_FALSE(inBucket(onE));
}

TEST_P(QuizAuthoringHttpTest, ARemovedQuizTakesItsQuestionsAttemptsAndPicturesAndItsModuleGetsANewOne) {
    // One list serves both calls below: starting the attempt and handing in the fully right
    // answers.
    const Fields student{{"id_quis", idText(quiz_)}, {"id_user", idText(w_.murid.id)}, {"jawaban", "b#d#"}};
    const httplib::Headers bearer{{"Authorization", "Bearer " + w_.murid.token}};
    api_.post("play/api/attemptquis.php", student, bearer);
    ASSERT_EQ(api_.post("play/api/sendjawabanquis.php", student, bearer).json["score"], 100);
    ASSERT_EQ(questionPicture(questions_[0], samplePng()).status, 200);
    ASSERT_EQ(optionPicture(questions_[1], "b", samplePng()).status, 200);
    const std::string picture = column(questions_[0], "picture_path");
    const std::string option = *api::markedPicture(column(questions_[1], "jawaban2"));
    // A copy of the subject shares the quiz's pictures.
    std::string problem;
    const auto target = api_.server().learning().classes().createClass("Kelas C", w_.dosen.id, problem);
    ASSERT_TRUE(api::copySubject(api_.server().store(), api_.clock(), w_.subject, *target, w_.dosen.id, problem))
        << problem;
    // Picks the copied quiz as the one whose id differs from the original's.
    const auto copy = api_.server().store().runOne("SELECT id FROM quizzes WHERE id <> ?", {quiz_})->integer(0);

    const auto removed = post(w_.dosen, "deletequis.php", {{"id_quis", idText(quiz_)}});
    ASSERT_EQ(removed.status, 200) << removed.body;
    EXPECT_EQ(count("quizzes", "id = " + idText(quiz_)), 0);
    EXPECT_EQ(count("quiz_questions", "quiz_id = " + idText(quiz_)), 0);
    EXPECT_EQ(count("quiz_attempts", "quiz_id = " + idText(quiz_)), 0);
    // The module row itself stays and only its link to the quiz is cleared, which is what lets
    // createquis.php succeed on it further down.
    EXPECT_EQ(count("modules", "id = " + idText(w_.pdfModule) + " AND quiz_id IS NULL"), 1);
    EXPECT_TRUE(inBucket(picture)) << "the copy still shows it";
    EXPECT_TRUE(inBucket(option));
    // A quiz that is gone answers its former lecturer with 403, the same status as for someone
    // else's quiz.
    EXPECT_EQ(detail().status, 403);

    const auto again = post(w_.dosen, "createquis.php", {{"id_modul", idText(w_.pdfModule)}});
    EXPECT_EQ(again.status, 200) << again.body;
    EXPECT_EQ(again.result(), "success");
    EXPECT_EQ(count("modules", "id = " + idText(w_.pdfModule) + " AND quiz_id IS NOT NULL"), 1);

    quiz_ = copy;
    ASSERT_EQ(post(w_.dosen, "deletequis.php", {{"id_quis", idText(copy)}}).status, 200);
    // The copy was the last to name both files, so this removal has to delete them, where the
    // first one had to leave them.
    EXPECT_FALSE(inBucket(picture)) << "nothing uses it any more";
    EXPECT_FALSE(inBucket(option));
}

TEST_P(QuizAuthoringHttpTest, AnOptionPictureWhoseRowCannotBeWrittenLeavesNoFileBehind) {
    ASSERT_EQ(optionPicture(questions_[0], "c", samplePng()).status, 200);
    const std::string old = *api::markedPicture(column(questions_[0], "jawaban3"));
    const auto dosen = *api_.server().accounts().userForToken(w_.dosen.token);
    const api::Bucket bucketFiles(bucket());
    bool completed = false;
    // Each round lets a later statement fail, so every step of storing the picture is interrupted
    // once. The loop ends at the first round that finishes before its fault is reached; the bound
    // of 50 keeps it from running on if that never happens.
    for (int failAt = 1; !completed && failAt < 50; ++failAt) {
        SCOPED_TRACE("statement " + std::to_string(failAt) + " fails");
        const std::string before = snapshot();
        FaultyStore faulty(api_.server().store(), failAt);
        // The services are built anew over the faulty store, so their statements are the ones
        // counted, while the checks read through the harness's own store and are not disturbed.
        api::QuizService quizzes(faulty, api_.clock(), 30s);
        api::BucketUploads uploads(bucketFiles, faulty, api::UploadLimits{});
        api::QuizAuthoring authoring(faulty, api_.clock(), quizzes, uploads);
        api::UploadRefusal refusal;
        try {
            // Called directly and not over HTTP, so that the store's error reaches the catch below
            // instead of being turned into an answer.
            const auto stored = authoring.setOptionPicture(dosen, idText(questions_[0]), "c", samplePng(6), refusal);
            // Fewer calls than failAt means the fault was never reached. If the work took 12
            // statements, rounds 1 to 12 would fail and round 13 would complete. A normal return
            // with the fault already used up means an error was swallowed, and the next check
            // reports it.
            completed = faulty.calls() < failAt;
            EXPECT_TRUE(completed) << "an injected failure was answered as " << (stored ? *stored : refusal.message);
        } catch (const api::StoreError&) {
            // Failed before the commit: nothing changed. Failed while releasing the old picture:
            // the option shows the new one and the old file is merely left over.
            const std::string now = column(questions_[0], "jawaban3");
            // The option's marker tells on which side of the commit the fault fell. In either case
            // the picture the option names must exist as a file.
            if (now == "#gambar#" + old) {
                EXPECT_EQ(snapshot(), before);
            } else {
                EXPECT_TRUE(inBucket(*api::markedPicture(now)));
                EXPECT_TRUE(inBucket(old));
            }
        }
    }
    // Shows that the loop ended with an undisturbed run and not by reaching its bound, so no
    // failing statement was left untried.
    ASSERT_TRUE(completed);
    const std::string now = *api::markedPicture(column(questions_[0], "jawaban3"));
    EXPECT_NE(now, old);
    EXPECT_TRUE(inBucket(now));
}

INSTANTIATE_TEST_SUITE_P(Backends, QuizAuthoringHttpTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName());

}  // namespace
}  // namespace kampus::test
