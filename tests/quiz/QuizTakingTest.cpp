// Taking and reviewing a quiz on the class screen of Buanamain, against a fake kampus-api: the cards
// in the attempt's seeded order, resumed answers, the countdown, the saves every 5 s, the final
// submission and the review's verdicts. The engine clock is stepped; no test waits on a real clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>

#include "core/NotificationSystem.h"
#include "platform/record/Record.h"
#include "platform/render/PixelImage.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"
#include "quiz/PlaceholderPictures.h"
#include "quiz/QuisManager.h"
#include "quiz/ReviewQuisManager.h"
#include "quiz/SoalOptionHelper.h"
#include "tests/lms/KelasClient.h"
#include "tests/support/FakeHttpServer.h"

namespace kampus::test {
namespace {

using protocol::InfoAttempQuis;
using protocol::ListSoalQuisResponse;
using protocol::SendJawabanResponse;
using protocol::SoalJawabanQuis;

// The order {1, 2, 0} expected by the resume test depends on this seed and on a count of three
// questions; change either and that order must be worked out again.
constexpr std::int32_t kSeed = 42;  // with three questions: server positions 1, 2, 0 on screen

// One question per kind of option: plain text, text with a question picture and a bare "#gambar#"
// as its last option, and options that are pictures throughout. Several tests address them by
// position, so a new question goes at the end, and the three-letter answer strings must then grow
// with it.
std::vector<SoalJawabanQuis> threeQuestions() {
    return {
        {"11", "Ibu kota Indonesia?", "Jakarta", "Bandung", "Surabaya", "Medan", "Makassar", "", ""},
        {"12", "2 + 2 = ?", "3", "4", "5", "6", "#gambar#", "", "soal/hitung.png"},
        {"13", "Gambar kucing?", "#gambar#opsi/a.png", "#gambar#opsi/b.png", "#gambar#opsi/c.png",
         "#gambar#opsi/d.png", "#gambar#opsi/e.png", "", ""},
    };
}

// With the defaults the attempt began at 08:00 and the server clock says 08:10, so 20 of the 30
// minutes remain and no countdown ends during a short test. lastjawaban holds one letter and a '#'
// per question in server order, with 'z' for an unanswered one.
ListSoalQuisResponse attempt(const std::string& lastjawaban, const std::string& now = "2026-12-24 08:10:00",
                             std::int32_t minutes = 30) {
    ListSoalQuisResponse r;
    r.result = "success";
    r.attempttime = "2026-12-24 08:00:00";
    r.datetimenow = now;
    r.duration = minutes;
    r.seed = kSeed;
    r.lastjawaban = lastjawaban;
    r.questions = threeQuestions();
    return r;
}

// The fake API: the attempt record to hand out, the posted answer strings, and whether the final
// submission fails.
struct FakeQuizApi {
    // Held by the routes while they append to saves or finals and by saveCount() while it reads.
    // The reply data is set without it, so a test must set that before starting the request that
    // uses it.
    std::mutex mutex;
    std::string attemptBody;
    // An entry in saves is "user|quiz|answers", while finals keeps the answer string alone.
    std::vector<std::string> saves, finals;
    std::atomic<bool> finalFails{false};
    // After the status and its message come the score, the minimum score and whether the quiz was
    // passed; these fill the result panel.
    SendJawabanResponse result{"success", "", 80, 70, true};

    std::string png;  // the bucket's only picture, soal/hitung.png

    // The handlers capture this and read png, attemptBody and result when a request arrives, not
    // when the routes are built. That is why SetUp and the tests can fill them after the server
    // exists, and why this object must stay in place as long as the server runs.
    std::map<std::string, FakeRoute> routes() {
        return {
            {"hitung.png", [this](const FakeForm&) { return FakeReply{200, png}; }},
            {"b.png", [](const FakeForm&) { return FakeReply{200, "no picture"}; }},
            {"attemptquis.php", [this](const FakeForm&) { return FakeReply{200, attemptBody}; }},
            {"sendjawabantimerquis.php",
             [this](const FakeForm& f) {
                 std::lock_guard lock(mutex);
                 // Joined into one string so that a single comparison checks who saved, for which
                 // quiz and what.
                 saves.push_back(f.at("id_user") + "|" + f.at("id_quis") + "|" + f.at("jawaban"));
                 return FakeReply{200, record::encode(SendJawabanResponse{"success", "", 0, 70, false})};
             }},
            {"sendjawabanquis.php",
             [this](const FakeForm& f) {
                 // Returns before anything is recorded, so finals counts accepted submissions and
                 // not attempts.
                 if (finalFails) return FakeReply{503, "down"};
                 std::lock_guard lock(mutex);
                 finals.push_back(f.at("jawaban"));
                 return FakeReply{200, record::encode(result)};
             }},
        };
    }
    std::size_t saveCount() {
        std::lock_guard lock(mutex);
        return saves.size();
    }
};

struct QuizFixture : ::testing::Test {
    // The order of these members matters: the server is built from the api's routes, the client
    // from the server's address, and quis refers into the client's screen. Destruction runs the
    // other way, so the server is gone before the api its handlers point to.
    FakeQuizApi api;
    FakeHttpServer server{api.routes()};
    KelasClient client{server.root()};
    QuisManager& quis = *client.screen.quiz.quis;

    void SetUp() override {
        render::PixelImage picture;
        picture.width = picture.height = 2;
        // 2 x 2 pixels of 4 bytes each make the 16 bytes.
        picture.rgba.assign(16, 200);
        const std::string file = (client.dir.path() / "hitung.png").string();
        ASSERT_TRUE(render::writePng(file, picture));
        // The fake bucket has to serve encoded PNG bytes, so the picture is written to a file and
        // read back in binary.
        std::ifstream in(file, std::ios::binary);
        api.png.assign(std::istreambuf_iterator<char>(in), {});
        // "5" is the user id that the expected saves begin with.
        client.signIn("tok", "5", "Ani");
        // The same quiz id that open() passes on, and the middle part of the expected saves, as in
        // "5|7|a#z#z#".
        client.kelas->lastmodulquisid = "7";
        client.kelas->lastmodulname = "Modul Geografi";
    }
    // Encodes the attempt first, because the route reads attemptBody when the request comes in,
    // then waits until the client is idle so that the cards are there for the test to read.
    // Calling it again in one test opens the quiz anew.
    void open(const ListSoalQuisResponse& r) {
        api.attemptBody = record::encode(r);
        client.kelas->AttempQuis("7");
        ASSERT_TRUE(client.waitIdle());
    }
    // originalOrder keeps the cards by server position whatever the shuffle did, so card(0) is the
    // "Ibu kota" question even when it is shown last. A position out of range throws.
    SoalOptionHelper& card(std::size_t serverPosition) {
        return *quis.originalOrder.at(serverPosition)->GetComponent<SoalOptionHelper>();
    }
    // The letter switched on at a server position, 'z' for none.
    char chosen(std::size_t serverPosition) {
        // Asks selected(i), which is the text or the picture variant in use, so it works for both
        // kinds of option.
        for (int i = 0; i < 5; ++i)
            if (card(serverPosition).selected(i)->isOn) return char('a' + i);
        return 'z';
    }
    // The server positions of the cards as the list shows them, top to bottom.
    std::vector<std::size_t> shownOrder() {
        std::vector<std::size_t> order;
        // Goes through the list's children and turns each live card into its index in
        // originalOrder. Destroyed children are skipped so that cards of an earlier opening don't
        // count, and so are children with other names. A result of {1, 2, 0} means that the second
        // server question is on top.
        for (const auto& child : quis.rootListsoal->children()) {
            if (child->destroyed() || child->name != "SoalCard") continue;
            auto it = std::find(quis.originalOrder.begin(), quis.originalOrder.end(), child.get());
            if (it != quis.originalOrder.end()) order.push_back(std::size_t(it - quis.originalOrder.begin()));
        }
        return order;
    }
    // Gives the popup's title, or an empty string when there is no notification system or its
    // panel is hidden.
    std::string notification() {
        NotificationSystem* n = NotificationSystem::instance.of(client.engine);
        return n && n->panel->activeSelf() ? n->ttitlePopup->text : "";
    }
};

TEST_F(QuizFixture, ResumedAttemptShowsItsSavedAnswersInServerOrderWhereverTheShufflePutsThem) {
    open(attempt("b#z#a#"));
    ASSERT_TRUE(quis.quispanel->activeSelf());
    EXPECT_EQ(quis.tjudulquis->text, ui::escapeRichText("Modul Geografi"));
    // "b#z#a#" read by server position: b for question 0, nothing for question 1, a for question
    // 2. Had the letters been dealt out in screen order, b would have landed on question 1.
    EXPECT_EQ((std::vector<char>{chosen(0), chosen(1), chosen(2)}), (std::vector<char>{'b', 'z', 'a'}));
    EXPECT_EQ(shownOrder(), (std::vector<std::size_t>{1, 2, 0}));
    EXPECT_EQ(quis.GetJawabanString(), "b#z#a#");
    EXPECT_EQ(shownOrder(), (std::vector<std::size_t>{1, 2, 0})) << "reading the answers keeps the order on screen";
    // A choice on screen lands at its server position; the group keeps one option on.
    card(1).selected(3)->SetIsOn(true);
    // Option 4 is the letter e and replaces the saved b. With d switched on at position 1 and a
    // untouched at position 2, the string becomes "e#d#a#".
    card(0).selected(4)->SetIsOn(true);
    EXPECT_FALSE(card(0).selected(1)->isOn);
    EXPECT_EQ(quis.GetJawabanString(), "e#d#a#");
}

TEST_F(QuizFixture, NewAttemptStartsWithNothingChosenAndTheSameSeedGivesTheSameOrder) {
    open(attempt(""));
    // An empty saved string still gives one 'z' per question.
    EXPECT_EQ(quis.GetJawabanString(), "z#z#z#");
    const auto first = shownOrder();
    open(attempt(""));
    EXPECT_EQ(shownOrder(), first);
    // Six would mean that the cards of the first opening were still being tracked.
    EXPECT_EQ(quis.tempcardsoald.size(), 3u) << "opening again rebuilds the cards";
}

TEST_F(QuizFixture, OptionsShowTheirTextOrPictureVariant) {
    open(attempt(""));
    SoalOptionHelper& text = card(0);
    for (int i = 0; i < 5; ++i) {
        // Compares pointers: selected() must be the text toggle itself, and its picture twin must
        // be hidden so that an option doesn't appear twice.
        EXPECT_EQ(text.selected(i), text.textVariant(i));
        EXPECT_TRUE(text.selected(i)->gameObject().activeSelf());
        EXPECT_FALSE(text.gambar(i)->gameObject().activeSelf());
        EXPECT_TRUE(text.selected(i)->interactable);
    }
    EXPECT_EQ(text.opsiTextA->label, "Jakarta");
    EXPECT_FALSE(text.soalPictureArea()->activeSelf()) << "no question picture";
    // "#gambar#" with nothing after it is text.
    EXPECT_EQ(card(1).opsiSelectedE, card(1).opsiTextE);
    EXPECT_EQ(card(1).opsiTextE->label, "#gambar#");
    SoalOptionHelper& pictures = card(2);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pictures.selected(i), pictures.gambar(i));
        EXPECT_FALSE(pictures.textVariant(i)->gameObject().activeSelf());
        // The link is what remains after the marker: "#gambar#opsi/a.png" becomes "opsi/a.png".
        EXPECT_EQ(pictures.optionPicture(i)->link, std::string("opsi/") + char('a' + i) + ".png");
    }
    EXPECT_EQ(card(1).soalPicture->link, "soal/hitung.png");
    EXPECT_TRUE(card(1).soalPictureArea()->activeSelf());
}

TEST_F(QuizFixture, PicturesComeFromTheBucketAndAFailedOneShowsTheErrorPictureAlone) {
    open(attempt(""));
    client.engine.Advance(0.5);
    ASSERT_TRUE(client.waitIdle());
    const ui::RawImage& question = *card(1).soalPicture->image;
    EXPECT_TRUE(question.gameObject().activeInHierarchy());
    EXPECT_NE(client.engine.service<render::TextureCache>().find(question.texture), nullptr);
    // The texture key is "quiz/", the bucket's base and the link, so the picture can be looked up
    // in the cache under its full source.
    EXPECT_EQ(question.texture, "quiz/" + client.kelas->domainSetting.BucketBase + "soal/hitung.png");
    // Two ways to fail: a.png has no route, while b.png is answered with status 200 but with bytes
    // that don't decode. Both must end in the error picture.
    for (int i : {0, 1}) {  // not in the bucket; not a picture
        EXPECT_EQ(card(2).optionPicture(i)->image->texture, quiz::kErrorPicture) << i;
        EXPECT_TRUE(card(2).optionPicture(i)->lastfail) << i;
    }
    EXPECT_TRUE(card(2).opsiGambarA->gameObject().activeSelf()) << "the option stays choosable";
    EXPECT_FALSE(card(1).soalPicture->lastfail);
}

TEST_F(QuizFixture, AnswersAreSavedEveryFiveSecondsFromFiveSecondsOn) {
    open(attempt("a#z#z#"));
    // Stops just short of the first save; the 0.2 s that follow bring the clock to 5.1 s and past
    // it.
    client.engine.Advance(4.9);
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(api.saveCount(), 0u) << "no save at once";
    client.engine.Advance(0.2);
    ASSERT_TRUE(client.waitIdle());
    ASSERT_EQ(api.saveCount(), 1u);
    // Changed between two saves, so the second one shows that the answers are read afresh each
    // time: 'z' at position 2 becomes 'c'.
    card(2).selected(2)->SetIsOn(true);
    client.engine.Advance(5);
    ASSERT_TRUE(client.waitIdle());
    ASSERT_EQ(api.saveCount(), 2u);
    EXPECT_EQ(api.saves[0], "5|7|a#z#z#");
    EXPECT_EQ(api.saves[1], "5|7|a#z#c#");
    EXPECT_EQ(server.requests("sendjawabanquis.php"), 0);
}

TEST_F(QuizFixture, CountdownShowsTheTimeLeftAndSubmitsOneSecondAfterZero) {
    // The attempt ends at 08:00 plus 30 minutes, so at 08:28:55 there are 65 seconds left, shown
    // as 01:05.
    open(attempt("", "2026-12-24 08:28:55"));
    EXPECT_EQ(quis.tdurasiquis->text, "Waktu tersisa: 01:05");
    client.engine.Advance(1.01);
    EXPECT_EQ(quis.tdurasiquis->text, "Waktu tersisa: 01:04");

    // Opened exactly at the end: zero seconds left still counts as running, so the countdown shows
    // 00:00 and submits a second later. The steps of 0.9 and 0.2 s lie on either side of that
    // second.
    open(attempt("", "2026-12-24 08:30:00"));
    EXPECT_EQ(quis.tdurasiquis->text, "Waktu tersisa: 00:00");
    client.engine.Advance(0.9);
    EXPECT_EQ(server.requests("sendjawabanquis.php"), 0);
    client.engine.Advance(0.2);
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(server.requests("sendjawabanquis.php"), 1);
    EXPECT_TRUE(quis.donepanel->activeSelf());
    // Long enough for two saves, at 5 and 10 s, if the timer were still running.
    client.engine.Advance(12);
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(api.saveCount(), 0u) << "the submission stops the saves";
}

TEST_F(QuizFixture, PastItsTimeThereIsNoCountdownAndNoSubmissionByItself) {
    // A marker text: if it is still there after opening, the countdown never wrote to the label.
    quis.tdurasiquis->text = "layout";
    // One second past the end, unlike the case of exactly zero, which does count down and submit.
    open(attempt("", "2026-12-24 08:30:01"));
    EXPECT_EQ(quis.tdurasiquis->text, "layout");
    client.engine.Advance(60);
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(server.requests("sendjawabanquis.php"), 0);
    // 60 s hold twelve saves at 5 s apart; asking for eleven leaves room for the one due right at
    // the end.
    EXPECT_GE(api.saveCount(), 11u) << "the saves go on";
    EXPECT_TRUE(quis.btnselesai->activeSelf());
}

TEST_F(QuizFixture, FinalSubmissionShowsTheServersScoreAndVerdict) {
    const struct {
        bool complete;
        const char* message;
    } cases[] = {
        {true, "<color=green>Selamat,kamu lulus quis ini,sekarang kamu bisa review hasil quis atau mencoba modul lain"},
        {false, "<color=red>Sayang sekali,kamu gagal lulus quis ini,kamu bisa review hasil quis dan mencoba lagi"},
    };
    // The answers are the same in both rounds, so the differing score and message can come only
    // from the server's reply.
    for (const auto& c : cases) {
        api.result = {"success", "", c.complete ? 90 : 40, 70, c.complete};
        open(attempt("c#"));
        quis.SendJawaban();
        // Checked before waiting: the quiz must be hidden and the loading sign shown while the
        // submission is still under way.
        EXPECT_FALSE(quis.quispanel->activeSelf());
        EXPECT_TRUE(client.loading());
        ASSERT_TRUE(client.waitIdle());
        EXPECT_FALSE(client.loading());
        EXPECT_TRUE(quis.donepanel->activeSelf());
        EXPECT_EQ(quis.skor->text, "Skor Kamu: " + std::to_string(c.complete ? 90 : 40));
        EXPECT_EQ(quis.minimumskor->text, "Minimum Skor: 70");
        EXPECT_EQ(quis.messagetext->text, c.message);
        // "c#" covers one question of three and is filled up to "c#z#z#".
        EXPECT_EQ(api.finals.back(), "c#z#z#") << "fewer saved letters than questions: the rest unanswered";
    }
}

TEST_F(QuizFixture, FailedFinalSubmissionKeepsTheAnswersAndOffersToSendAgain) {
    open(attempt("b#z#a#"));
    // Set after opening, so the attempt loads normally and just the final submission gets the 503.
    api.finalFails = true;
    client.screen.quiz.selesai->Click();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_FALSE(client.loading());
    EXPECT_FALSE(quis.donepanel->activeSelf());
    EXPECT_TRUE(quis.quispanel->activeSelf()) << "the quiz comes back";
    EXPECT_TRUE(quis.btnkirimulang->activeSelf());
    EXPECT_FALSE(quis.btnselesai->activeSelf());
    EXPECT_FALSE(quis.tdurasiquis->gameObject().activeSelf()) << "its clock stopped";
    EXPECT_EQ(notification(), "Jawaban Belum Terkirim");
    EXPECT_EQ(quis.GetJawabanString(), "b#z#a#");

    api.finalFails = false;
    client.screen.quiz.kirimUlang->Click();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_TRUE(quis.donepanel->activeSelf());
    // Two submissions were sent, but the refused one was not recorded, so one entry proves that
    // the second got through.
    ASSERT_EQ(api.finals.size(), 1u);
    EXPECT_EQ(api.finals[0], "b#z#a#");
}

TEST_F(QuizFixture, RefusedFinalSubmissionSaysWhyInsteadOfAScore) {
    // Unlike a 503, this refusal arrives as a normal reply with its own status and reason, so it
    // leads to another notification and no score is shown.
    api.result = {"failed", "Waktu kuis sudah habis", 0, 0, false};
    open(attempt("a#"));
    quis.SendJawaban();
    quis.SendJawaban();  // pressed twice while it is under way
    ASSERT_TRUE(client.waitIdle());
    // The second call came before any reply to the first and must not send another request.
    EXPECT_EQ(server.requests("sendjawabanquis.php"), 1);
    EXPECT_FALSE(quis.donepanel->activeSelf());
    EXPECT_FALSE(client.loading());
    EXPECT_EQ(notification(), "Jawaban Ditolak");
    EXPECT_EQ(NotificationSystem::instance.of(client.engine)->tmessagePoup->text,
              ui::escapeRichText("Waktu kuis sudah habis"));
}

TEST_F(QuizFixture, ReviewMarksEachCardByItsVerdictInTheAttemptsOrder) {
    open(attempt(""));
    // Taken from the real attempt, so the review is compared with what the student saw and not
    // with a fixed list.
    const auto attemptOrder = shownOrder();
    protocol::ReviewQuisListResponse review;
    review.questions = threeQuestions();
    // The verdicts "ynn" go by server position like the answers: question 0 is right, while
    // question 1, left unanswered, and question 2, answered e, are both wrong. The seed is the
    // attempt's own, which lets the review rebuild the same order.
    review.info_attempt = {InfoAttempQuis{"1", 30, false, "2026-12-24 08:20:00", "a#z#e#", "ynn", kSeed}};
    client.kelas->lastReviewQuisRespons = review;
    // The second round shows that reopening neither adds a second verdict to a question's text nor
    // leaves old cards in the list.
    for (int opening = 0; opening < 2; ++opening) {
        quis.ReviewQuis(0);
        EXPECT_EQ(quis.tjudulquis->text, "Review Quis");
        EXPECT_EQ(shownOrder(), attemptOrder);
        EXPECT_EQ((std::vector<char>{chosen(0), chosen(1), chosen(2)}), (std::vector<char>{'a', 'z', 'e'}));
        EXPECT_EQ(card(0).soal->text, ui::escapeRichText("Ibu kota Indonesia?") + "<color=green>  (Benar)");
        EXPECT_EQ(card(1).soal->text, ui::escapeRichText("2 + 2 = ?") + "<color=red>  (Salah)");
        EXPECT_EQ(card(2).soal->text, ui::escapeRichText("Gambar kucing?") + "<color=red>  (Salah)");
        EXPECT_EQ(card(0).background->color, quis.benarColor);
        EXPECT_EQ(card(1).background->color, quis.salahColor);
        EXPECT_TRUE(card(2).background->gameObject().activeSelf());
        // Goes through the group's own toggles and not selected(), so the hidden variants are
        // checked as well.
        for (std::size_t i = 0; i < 3; ++i)
            for (ui::Toggle* t : card(i).group->toggles) EXPECT_FALSE(t->interactable);
        EXPECT_TRUE(quis.btnkembali->activeSelf());
        EXPECT_FALSE(quis.btnselesai->activeSelf());
        EXPECT_FALSE(quis.tdurasiquis->gameObject().activeSelf());
    }
    // Covers the 5 and 10 s marks, at which an attempt would have saved.
    client.engine.Advance(11);
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(api.saveCount(), 0u) << "a review sends nothing";
}

TEST_F(QuizFixture, ReviewOpensAtTheFirstQuestionWhereverTheQuizWasScrolledTo) {
    open(attempt(""));
    auto* scroll = quis.rootListsoal->parent()->GetComponent<ui::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // 1 is the end of the list and 0 its start, where the review has to open.
    scroll->scroll = 1;  // the student read down to the last question
    protocol::ReviewQuisListResponse review;
    review.questions = threeQuestions();
    review.info_attempt = {InfoAttempQuis{"1", 30, false, "2026-12-24 08:20:00", "a#z#e#", "ynn", kSeed}};
    client.kelas->lastReviewQuisRespons = review;
    quis.ReviewQuis(0);
    EXPECT_EQ(scroll->scroll, 0.f);
}

TEST_F(QuizFixture, PreviewShowsTheQuestionsInServerOrderWithNothingToSwitch) {
    // Wired by hand to the quiz's own panel, list and card prefab, so the preview builds the same
    // kind of cards without an attempt being opened.
    auto& preview = client.kelas->gameObject().AddComponent<ReviewQuisManager>();
    preview.reviewquispanel = quis.quispanel;
    preview.rootListsoal = quis.rootListsoal;
    preview.cardprefabsoal = quis.cardprefabsoal;
    preview.detailQuisResponse.questions = threeQuestions();
    for (int opening = 0; opening < 2; ++opening) {
        preview.StartReview();
        EXPECT_TRUE(quis.quispanel->activeSelf());
        // The count stays at three after the second opening; the toggle groups must be rebuilt
        // along with the cards.
        ASSERT_EQ(preview.tempcardsoald.size(), 3u) << "each opening rebuilds the cards";
        ASSERT_EQ(preview.toggleGroups.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            // Read in the order the preview keeps its cards, which has to match threeQuestions()
            // because no seed is involved.
            auto& h = *preview.tempcardsoald[i]->GetComponent<SoalOptionHelper>();
            EXPECT_EQ(h.soal->text, ui::escapeRichText(threeQuestions()[i].soal)) << "server order";
            for (int o = 0; o < 5; ++o) {
                EXPECT_FALSE(h.selected(o)->isOn);
                EXPECT_FALSE(h.selected(o)->interactable);
            }
        }
    }
    // Question 2 has picture options, so the preview must choose the picture variant just as the
    // quiz does.
    EXPECT_EQ(preview.tempcardsoald[2]->GetComponent<SoalOptionHelper>()->opsiSelectedC,
              preview.tempcardsoald[2]->GetComponent<SoalOptionHelper>()->opsiGambarC);
}

}  // namespace
}  // namespace kampus::test
