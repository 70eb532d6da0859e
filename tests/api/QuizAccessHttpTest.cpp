// Who may call which quiz endpoint, on SQLite and on PostgreSQL: one table of every quiz endpoint
// (taking, reviewing, authoring, pictures) against every kind of caller. A refused call changes
// nothing, and no answer that reaches anyone but the quiz's lecturer carries a correct letter.
#include <gtest/gtest.h>

#include "api/learning/LearningService.h"
#include "api/quiz/QuizService.h"
#include "tests/api/LearningWorld.h"
#include "tests/api/QuizChecks.h"
#include "tests/api/UploadSupport.h"

namespace kampus::test {
namespace {

const char* callerName(Caller c) {
    switch (c) {
        case Caller::Student: return "student of the class";
        case Caller::OtherClassStudent: return "student of another class";
        case Caller::Lecturer: return "lecturer of the class";
        case Caller::OtherLecturer: return "another lecturer";
        case Caller::Guest: return "student of no class";
        case Caller::NoToken: return "no token";
        case Caller::ExpiredToken: return "expired token";
    }
    return "?";
}

class QuizAccessHttpTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        KAMPUS_SKIP_WITHOUT(api_.database());
        w_ = buildLearningWorld(api_);
        auto& subjects = api_.server().learning().subjects();
        auto& quizzes = api_.server().quizzes();
        // Students take one quiz; the lecturer edits another of the same class, which no attempt
        // holds back.
        taken_ = *subjects.createQuiz(w_.pdfModule);
        authored_ = *subjects.createQuiz(w_.videoModule);
        std::string problem;
        for (const auto quiz : {taken_, authored_}) {
            for (const char correct : std::string("ce")) {
                api::NewQuestion q{"Soal", {"satu", "dua", "tiga", "empat", "lima"}, correct, ""};
                questions_.push_back(*quizzes.addQuestion(quiz, q, problem));
            }
        }
    }

    ApiHarness api_{GetParam()};
    LearningWorld w_;
    std::int64_t taken_ = 0, authored_ = 0;
    std::vector<std::int64_t> questions_;  // two of taken_, then two of authored_
};

TEST_P(QuizAccessHttpTest, EveryQuizEndpointAnswersEachCallerAsItsRoleAllows) {
    enum class Side { Taking, Authoring };
    struct Endpoint {
        const char* name;
        Side side;
        Fields fields;  // besides the user id field
        const char* userIdField;
        bool picture = false;  // a multipart post with a PNG as "file"
    };
    const std::string q1 = idText(questions_[2]), q2 = idText(questions_[3]);
    const std::string taken = idText(taken_), authored = idText(authored_);
    const Fields question{{"soal", "Soal baru"}, {"jawaban1", "1"}, {"jawaban2", "2"},    {"jawaban3", "3"},
                          {"jawaban4", "4"},     {"jawaban5", "5"}, {"jawabanbenar", "b"}};
    auto with = [](Fields a, const Fields& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // In this order: the taking calls follow one attempt through, the authoring calls end with the
    // removal of the quiz, and each picture is removed after it was stored.
    const Endpoint endpoints[] = {
        {"attemptquis.php", Side::Taking, {{"id_quis", taken}}, "id_user"},
        {"sendjawabantimerquis.php", Side::Taking, {{"id_quis", taken}, {"jawaban", "c#"}}, "id_user"},
        {"sendjawabanquis.php", Side::Taking, {{"id_quis", taken}, {"jawaban", "c#e#"}}, "id_user"},
        {"getreviewquis.php", Side::Taking, {{"id_quis", taken}}, "id_user"},
        {"getquisinfo.php", Side::Authoring, {{"id_quis", authored}}, "id_user"},
        {"updatequis.php", Side::Authoring, {{"id", authored}, {"skorminimum", "80"}, {"duration", "20"}}, "id_user"},
        {"createsoalquis.php", Side::Authoring, with({{"id_quis", authored}}, question), "id_user"},
        {"updatesoalquis.php", Side::Authoring, with({{"id", q1}}, question), "id_user"},
        {"uploadimagequis.php", Side::Authoring, {{"id", q1}}, "id_owner", true},
        {"deletegambarquis.php", Side::Authoring, {{"id", q1}}, "id_user"},
        {"uploadimageoptionquis.php", Side::Authoring, {{"id", q1}, {"opsi", "b"}}, "id_owner", true},
        {"deleteimageoptionquis.php", Side::Authoring, {{"id", q1}, {"opsi", "b"}}, "id_user"},
        {"deletesoalquis.php", Side::Authoring, {{"id", q2}}, "id_user"},
        {"deletequis.php", Side::Authoring, {{"id_quis", authored}}, "id_user"},
    };
    // The lecturer and the class's student come last, so every refusal meets the state before the
    // call that is allowed.
    const Caller callers[] = {Caller::OtherClassStudent, Caller::OtherLecturer, Caller::Guest,  Caller::NoToken,
                              Caller::ExpiredToken,      Caller::Lecturer,      Caller::Student};

    // What each caller gets, as "status result".
    auto expected = [](Side side, const char* endpoint, Caller c) -> std::string {
        if (side == Side::Authoring) {
            if (c == Caller::Lecturer) return "200 success";
            if (c == Caller::NoToken || c == Caller::ExpiredToken) return "401 failed";
            return "403 failed";
        }
        // Taking and reviewing: the class's student, and the lecturer as a preview. The other
        // refusals are "failed" bodies, except the sends, which the taking screen reads by status.
        if (c == Caller::Student || c == Caller::Lecturer) return "200 success";
        const bool send = std::string_view(endpoint).find("sendjawaban") == 0;
        if (send && (c == Caller::OtherClassStudent || c == Caller::OtherLecturer)) return "403 failed";
        return "200 failed";
    };

    for (const auto& e : endpoints) {
        for (const Caller caller : callers) {
            SCOPED_TRACE(std::string(e.name) + " by " + callerName(caller));
            const LearningWorld::Person* p = caller == Caller::Guest ? &w_.outsider : personOf(w_, caller);
            httplib::Headers headers;
            if (p) headers.emplace("Authorization", "Bearer " + p->token);
            // A caller without a token, and one of no class, name the one who may act.
            const auto& named = e.side == Side::Authoring ? w_.dosen : w_.murid;
            Fields fields = e.fields;
            fields.emplace_back(e.userIdField, idText(caller == Caller::Guest || !p ? named.id : p->id));

            const std::string before = quizState(api_);
            const auto a = e.picture
                               ? api_.request("POST", std::string("play/api/") + e.name,
                                              multipartBody(fields, {{"file", "x.png", "image/png", samplePng()}}),
                                              multipartType(), headers)
                               : api_.post(std::string("play/api/") + e.name, fields, headers);
            const std::string want = expected(e.side, e.name, caller);
            EXPECT_EQ(std::to_string(a.status) + " " + a.result(), want) << a.body;
            if (want != "200 success") {
                EXPECT_FALSE(a.message().empty());
                EXPECT_EQ(quizState(api_), before) << "a refused call changed something";
            }
            if (caller != Caller::Lecturer) expectNoCorrectLetters(a);
            if (caller == Caller::Lecturer && std::string_view(e.name) == "getquisinfo.php") {
                EXPECT_EQ(a.json["questions"][1]["jawabanbenar"], "e") << "the lecturer reads the letters";
            }
        }
    }
    EXPECT_EQ(api_.server().store().runOne("SELECT COUNT(*) FROM quizzes WHERE id = ?", {authored_})->integer(0), 0)
        << "the lecturer's last call removed the quiz";
}

INSTANTIATE_TEST_SUITE_P(Backends, QuizAccessHttpTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName());

}  // namespace
}  // namespace kampus::test
