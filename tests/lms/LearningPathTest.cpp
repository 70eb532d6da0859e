// The student's way through a class: subject cards with their progress, the certificate, the
// module list and a module's detail; the answers come from a fake server so each case is exact.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "lms/CardIDHelper.h"
#include "lms/LearningProgress.h"
#include "lms/OpenURLWithAttemp.h"
#include "platform/log/Log.h"
#include "platform/ui/RichText.h"
#include "tests/lms/FakeBrowser.h"
#include "tests/lms/KelasClient.h"
#include "tests/support/FakeHttpServer.h"
#include "world/OpenURL.h"

namespace kampus::test {
namespace {

using nlohmann::json;

// Builds a module-list answer with the complete modules first. modulesAnswer(3, 2, 1) gives ids
// 100 to 102 with 100 and 101 complete. The minimum is independent of how many modules there are,
// so a case can have more complete modules than the minimum asks for, or a minimum of zero.
json modulesAnswer(int minimum, int complete, int incomplete) {
    json modules = json::array();
    for (int i = 0; i < complete + incomplete; ++i)
        modules.push_back({{"id_modul", std::to_string(100 + i)}, {"nama_modul", "Modul " + std::to_string(i + 1)},
                           {"is_complete", i < complete}});
    return {{"result", "success"}, {"minimum_modules", minimum}, {"modules", modules}};
}

// The percentage is complete * 100 / minimum in whole numbers: 2 * 100 / 3 gives 66, and 4 * 100 /
// 3 gives 133 because nothing caps it. A minimum of 0 has to give 0 instead of dividing by it.
// Incomplete modules play no part in the sum.
TEST(ProgressPercentTest, CompleteModulesTimesHundredOverTheMinimumTruncatedAndUncapped) {
    struct Case {
        int minimum, complete, incomplete, percent;
    };
    for (const Case& c : {Case{3, 2, 1, 66}, Case{3, 3, 0, 100}, Case{3, 4, 0, 133}, Case{0, 2, 0, 0},
                          Case{0, 0, 0, 0}, Case{5, 0, 5, 0}}) {
        // The answer goes through text and the decoder, so ProgressPercent is given the same
        // record type that a server answer turns into. The ASSERT must come before the
        // dereference, as a failed decode leaves nothing to read.
        const auto r = record::decode<protocol::ListModulKelasResponse>(
            modulesAnswer(c.minimum, c.complete, c.incomplete).dump());
        ASSERT_TRUE(r);
        EXPECT_EQ(lms::ProgressPercent(*r), c.percent) << c.complete << " of " << c.minimum;
    }
}

// The key is the base64 of the name's length, a bar, the name and then the subject with nothing
// between them. The length counts the name alone, which tells where the name stops and the subject
// starts.
TEST(SertifKeyTest, TheLengthIsInUtf16UnitsAndTheTextIsStandardBase64) {
    struct Case {
        const char* name;
        const char* subject;
        const char* key;
    };
    // "A" plus the emoji is 5 bytes in UTF-8 but 1 + 2 = 3 UTF-16 units, so its key also starts
    // with "3|". That key contains a plus sign, which pins the standard alphabet and not the
    // URL-safe one. An empty name gives "0|Web".
    for (const Case& c : {Case{"Ani", "Web", "M3xBbmlXZWI="},  // 3|AniWeb
                          Case{"Ani", "", "M3xBbmk="},         // before any subject was opened
                          Case{"A\xF0\x9F\x98\x80", "Web", "M3xB8J+YgFdlYg=="},  // an emoji is two units
                          Case{"Ni", "", "MnxOaQ=="}, Case{"", "Web", "MHxXZWI="}})
        EXPECT_EQ(lms::SertifKey(c.name, c.subject), c.key) << c.name << "|" << c.subject;
}

// A class with two subjects whose module answers the test chooses per subject id.
class LearningPath : public ::testing::Test {
protected:
    // Subject 7 starts at 2 of 3 modules (66 %) and subject 9 at 3 of 3 (100 %). The handlers read
    // this map at each request, so a test can change an entry between two openings. It is declared
    // before the server so that it outlives the handlers that read it.
    std::map<std::string, json> modulesOf{{"7", modulesAnswer(3, 2, 1)}, {"9", modulesAnswer(3, 3, 0)}};
    // The order here is the order the tests expect of the cards: subject 7 is card 0 and subject 9
    // is card 1.
    json subjects = json::array({
        {{"id_materi", "7"}, {"nama_materi", "Basis Data"}, {"guru_name", "Bu Sari"}, {"jadwal", "Senin 08.00"}},
        {{"id_materi", "9"}, {"nama_materi", "Web"}, {"guru_name", "Pak Budi"}, {"jadwal", "Rabu 10.00"}},
    });
    // The status of the attempt answer. Its body says success whatever the status is, so with 500
    // the failure has to be noticed from the status alone.
    int attemptStatus = 200;
    // The handlers capture this and build their replies when asked, not when the server is made.
    // The client below takes its address from server.root(), so the server has to be declared
    // first.
    FakeHttpServer server{{
        {"getkelaslist.php",
         [](const FakeForm&) {
             return FakeReply{200, R"({"kelas":[{"id_kelas":5,"nama_kelas":"Kelas A"}]})"};
         }},
        {"getmaterikelas.php", [this](const FakeForm&) { return FakeReply{200, json{{"materials", subjects}}.dump()}; }},
        {"getlistmodulandinfo.php",
         [this](const FakeForm& form) {
             // The subject id in the request picks the answer. An id that is not in the map gets
             // status 500 with an empty body.
             auto it = modulesOf.find(form.at("materikelas_id"));
             return it == modulesOf.end() ? FakeReply{500, ""} : FakeReply{200, it->second.dump()};
         }},
        {"attemptmateripdf.php", [this](const FakeForm&) { return FakeReply{attemptStatus, R"({"result":"success"})"}; }},
    }};
    KelasClient client{server.root()};
    KelasManager& kelas = *client.kelas;

    // The name given here must stay the same as the one in certificateLink, or the expected links
    // no longer match. A fatal failure in SetUp makes gtest skip the test body, so no test runs
    // without a joined class.
    void SetUp() override {
        client.signIn("token-ani", "41", "Ani");
        ASSERT_TRUE(client.join(0));
    }
    // Opens the subject list and waits for the answers that fill it. The result has to be asserted
    // before the cards are touched, as they come from those answers.
    bool openSubjects() {
        kelas.OpenListMateriDumy();
        return client.waitIdle();
    }
    // Builds the expected link with the same SertifKey the application offers; the key's exact
    // bytes are pinned by SertifKeyTest, so the tests here check which name and subject go into
    // it.
    std::string certificateLink(const std::string& subject) const {
        return server.root() + "play/api/downloadsertifikat.php?e=" + lms::SertifKey("Ani", subject);
    }
};

TEST_F(LearningPath, SubjectCardsShowNamesLecturersAndEachSubjectsProgress) {
    ASSERT_TRUE(openSubjects());
    ASSERT_EQ(kelas.tempcardListMateri.size(), 2u);
    EXPECT_EQ(kelas.totalMapel, 2);
    // The tests find a card's parts by child position: 0 holds the name, 1 the lecturer and
    // schedule, 2 the open button, 3 the complete badge and 4 the progress slider. Reordering the
    // card's children breaks them.
    GameObject& first = *kelas.tempcardListMateri[0];
    EXPECT_EQ(first.child(0).child(0).GetComponent<ui::Text>()->text, ui::escapeRichText("Basis Data"));
    // The two parts are escaped one by one and the line break is put between them unescaped, so it
    // still works as markup.
    EXPECT_EQ(first.child(1).child(0).GetComponent<ui::Text>()->text,
              ui::escapeRichText("Bu Sari") + "<br>" + ui::escapeRichText("Senin 08.00"));
    // The first number is the subject's id from the server, the second its position in the list.
    // OpenListModul takes the same pair.
    const std::vector<std::pair<int, int>> ids{{7, 0}, {9, 1}};
    const std::vector<float> percents{66, 100};
    for (std::size_t i = 0; i < 2; ++i) {
        GameObject& card = *kelas.tempcardListMateri[i];
        EXPECT_EQ(card.GetComponent<CardIDHelper>()->id, ids[i].first);
        EXPECT_EQ(card.GetComponent<CardIDHelper>()->id2, ids[i].second);
        EXPECT_EQ(card.child(4).GetComponent<ui::Slider>()->value, percents[i]);
        EXPECT_EQ(card.child(3).activeSelf(), i == 1) << "complete badge of card " << i;
    }
    // Subject 7 stands at 66 % and is not counted; subject 9 at 100 % is.
    EXPECT_EQ(kelas.totalMapelDone, 1);
    EXPECT_FALSE(kelas.btnDownloadSertif->activeSelf()) << "one subject is not complete";
}

TEST_F(LearningPath, TheCertificateShowsWhenEverySubjectIsCompleteAndNeverForAMinimumOfZero) {
    // Four complete modules against a minimum of 3 make 133 %, which must count as complete just
    // like exactly 100 %.
    modulesOf["7"] = modulesAnswer(3, 4, 0);
    ASSERT_TRUE(openSubjects());
    EXPECT_EQ(kelas.totalMapelDone, 2);
    ASSERT_TRUE(kelas.btnDownloadSertif->activeSelf());
    EXPECT_EQ(kelas.btnDownloadSertif->GetComponent<OpenURL>()->url, certificateLink(""))
        << "no subject was opened yet: the subject part is empty";
    {
        // The block ends the fake browser and the log capture before the list is opened a second
        // time.
        FakeBrowser browser;
        Log::Capture log;
        EXPECT_TRUE(kelas.btnDownloadSertif->GetComponent<ui::Button>()->Click());
        EXPECT_EQ(browser.opened(client.engine), std::vector<std::string>{certificateLink("")});
        EXPECT_TRUE(log.contains("www"));
    }

    // Three complete modules against a minimum of 0 still give 0 %, so one of two subjects is
    // done. The certificate button is showing at this point, so the second opening also has to
    // hide it again.
    modulesOf["9"] = modulesAnswer(0, 3, 0);
    ASSERT_TRUE(openSubjects());
    EXPECT_EQ(kelas.totalMapelDone, 1) << "the counts start again with the list";
    EXPECT_FALSE(kelas.btnDownloadSertif->activeSelf()) << "0 % whatever the modules: never complete";
    EXPECT_FALSE(kelas.tempcardListMateri[1]->child(3).activeSelf());
}

// Calls OnGetProgres directly instead of going through the server, which fixes the order in which
// the answers arrive.
TEST_F(LearningPath, TheCertificateWaitsForTheLastCompleteAnswerInAnyOrder) {
    struct Case {
        std::vector<bool> answers;
        bool shown;
    };
    for (const Case& c : {Case{{true, true}, true}, Case{{true, false}, false}, Case{{false, true}, false},
                          Case{{true}, false}}) {
        // The cases share one manager, so the counts and the button are put back by hand.
        // Otherwise the 2 reached in the first case would carry over into the second. The last
        // case gives one answer for two subjects: 1 of 2 is not enough.
        kelas.totalMapel = 2;
        kelas.totalMapelDone = 0;
        kelas.btnDownloadSertif->SetActive(false);
        for (bool complete : c.answers) kelas.OnGetProgres(complete);
        EXPECT_EQ(kelas.btnDownloadSertif->activeSelf(), c.shown) << c.answers.size() << " answers";
    }
}

TEST_F(LearningPath, AnOlderListsLateAnswersNeitherAddCardsNorCount) {
    // This opening is not waited for, so the next one starts while its answers may still be on the
    // way. If they were taken in, the list could hold more than 2 cards and subject 9 could be
    // counted twice.
    kelas.OpenListMateriDumy();
    ASSERT_TRUE(openSubjects());
    EXPECT_EQ(kelas.tempcardListMateri.size(), 2u);
    EXPECT_EQ(kelas.totalMapelDone, 1);
    // The children are counted after one more frame, so that cards taken away have had the chance
    // to leave the root.
    client.engine.Frame(0);
    EXPECT_EQ(kelas.rootlistmateri->childCount(), 2u) << "the first opening's cards are gone";
}

TEST_F(LearningPath, TheModuleListShowsChecksAndProgressAndOffersACompleteSubjectsCertificate) {
    ASSERT_TRUE(openSubjects());
    kelas.tempcardListMateri[0]->child(2).GetComponent<ui::Button>()->Click();  // "Buka" on Basis Data
    ASSERT_TRUE(client.waitIdle());
    EXPECT_TRUE(kelas.listmodulPanel->activeSelf());
    EXPECT_EQ(kelas.listmodulPanel->child(0).child(0).GetComponent<ui::Text>()->text, ui::escapeRichText("Basis Data"));
    // The subject's id is kept as text, and its name is kept as it came, without the escaping used
    // on the label.
    EXPECT_EQ(kelas.Muridmaterikelas_idlast, "7");
    EXPECT_EQ(kelas.lastKelasName, "Basis Data");
    ASSERT_EQ(kelas.tempcardListModul.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        GameObject& card = *kelas.tempcardListModul[i];
        EXPECT_EQ(card.child(0).GetComponent<ui::Text>()->text, ui::escapeRichText("Modul " + std::to_string(i + 1)));
        // The id on a module card is its position in the list (0 to 2), not the server's module id
        // (100 to 102). OpenDetailModul takes that position.
        EXPECT_EQ(card.child(1).child(0).GetComponent<CardIDHelper>()->id, int(i));
        EXPECT_EQ(card.child(1).child(1).activeSelf(), i < 2) << "check mark of module " << i;
    }
    EXPECT_EQ(kelas.progressbarComplete->value, 66);
    EXPECT_EQ(kelas.tprogressComplete->text, "Progres 66 %");
    // At 66 % the certificate is not offered, and its button carries an empty address, not one for
    // an unfinished subject.
    EXPECT_FALSE(kelas.cardDownloadsertif->activeSelf());
    EXPECT_EQ(kelas.ButtonDownloadSertif->GetComponent<OpenURL>()->url, "");

    // Goes straight to subject 9 at position 1, as its card would. It is complete at 3 of 3, so
    // the link now carries the subject "Web", unlike the link on the subject list before a subject
    // was opened.
    kelas.OpenListModul(9, 1);
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(kelas.tprogressComplete->text, "Progres 100 %");
    EXPECT_TRUE(kelas.cardDownloadsertif->activeSelf());
    EXPECT_EQ(kelas.ButtonDownloadSertif->GetComponent<OpenURL>()->url, certificateLink("Web"));
    client.engine.Frame(0);
    EXPECT_EQ(kelas.rootListmodul->childCount(), 3u) << "the earlier module cards are gone";
}

// Closing a window shows the one below it again, with what the student just did counted in.
TEST_F(LearningPath, ClosingAModuleOrItsListShowsTheListBelowWithFreshProgress) {
    // Three modules with fixed ids where the first one's flag alone varies, so progress moves from
    // 0 % to 1 * 100 / 3 = 33 %.
    auto modules = [](bool firstDone) {
        json list = json::array();
        for (int i = 0; i < 3; ++i)
            list.push_back({{"id_modul", std::to_string(70 + i)}, {"nama_modul", "Modul " + std::to_string(i + 1)},
                            {"is_complete", i == 0 && firstDone}});
        return json{{"minimum_modules", 3}, {"modules", list}};
    };
    modulesOf["7"] = modules(false);
    ASSERT_TRUE(openSubjects());
    EXPECT_EQ(kelas.tempcardListMateri[0]->child(4).GetComponent<ui::Slider>()->value, 0);
    kelas.OpenListModul(7, 0);
    ASSERT_TRUE(client.waitIdle());
    kelas.OpenDetailModul(0);
    ASSERT_TRUE(client.waitIdle());

    // The server's answer changes while the detail is open. The new check mark and the 33 % can
    // therefore come only from a request made when the window closes.
    modulesOf["7"] = modules(true);  // the student read the first module's material
    kelas.detailmodulpanel->FindChild("CloseButton")->GetComponent<ui::Button>()->Click();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_FALSE(kelas.detailmodulpanel->activeSelf());
    ASSERT_EQ(kelas.tempcardListModul.size(), 3u);
    EXPECT_TRUE(kelas.tempcardListModul[0]->child(1).child(1).activeSelf()) << "its check mark";
    EXPECT_EQ(kelas.tprogressComplete->text, "Progres 33 %");

    // Closing the module list has to ask for the subjects again as well, since the card's slider
    // still stood at 0 from the first opening.
    kelas.listmodulPanel->FindChild("CloseButton")->GetComponent<ui::Button>()->Click();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_TRUE(kelas.listmateriPanel->activeSelf());
    ASSERT_FALSE(kelas.tempcardListMateri.empty());
    EXPECT_EQ(kelas.tempcardListMateri[0]->child(4).GetComponent<ui::Slider>()->value, 33);
}

TEST_F(LearningPath, TheModuleDetailShowsOnlyTheButtonsItsModuleHas) {
    struct Case {
        const char* name;
        const char* pdf;
        const char* video;
        const char* quiz;
    };
    // One module with everything, one for each kind alone and one with nothing. An empty string
    // stands for material the module lacks.
    const std::vector<Case> cases{{"Semua", "materi/a.pdf", "https://video.kampus.test/1", "12"},
                                  {"Bacaan", "materi/b.pdf", "", ""},
                                  {"Video", "", "https://video.kampus.test/2", ""},
                                  {"Kuis", "", "", "13"},
                                  {"Kosong", "", "", ""}};
    json modules = json::array();
    for (const Case& c : cases)
        modules.push_back({{"id_modul", std::string("m-") + c.name}, {"nama_modul", c.name}, {"upload_link_materi", c.pdf},
                           {"video_link_materi", c.video}, {"id_quis", c.quiz}, {"deskripsi_materi", "Isi"}});
    modulesOf["7"] = {{"minimum_modules", 3}, {"modules", modules}};
    ASSERT_TRUE(openSubjects());
    kelas.OpenListModul(7, 0);
    ASSERT_TRUE(client.waitIdle());

    GameObject& row = *kelas.buttonpanelmodul;
    // The panel is not reset between modules. Coming from "Semua", the later cases also show that
    // buttons turned on for one module are turned off for the next.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // No wait follows the click: the detail must be filled at once from the module list that
        // was already loaded.
        kelas.tempcardListModul[i]->child(1).child(0).GetComponent<ui::Button>()->Click();
        EXPECT_TRUE(kelas.detailmodulpanel->activeSelf());
        EXPECT_EQ(kelas.tnamaModul->text, ui::escapeRichText(c.name));
        EXPECT_EQ(kelas.lastmodulname, c.name);
        EXPECT_EQ(kelas.MuridModulIdlast, std::string("m-") + c.name);
        EXPECT_EQ(kelas.lastmodulquisid, c.quiz);
        // Reads the first character of the C string, which is zero when the string is empty.
        EXPECT_EQ(row.child(1).activeSelf(), *c.pdf != 0) << c.name;
        EXPECT_EQ(row.child(2).activeSelf(), *c.video != 0) << c.name;
        EXPECT_EQ(row.child(3).activeSelf(), *c.quiz != 0) << c.name;
        EXPECT_FALSE(row.child(4).activeSelf()) << "no recorded attempt to review";
        if (*c.pdf) {
            EXPECT_EQ(row.child(1).GetComponent<CardIDHelper>()->data1, c.pdf);
        }
        if (*c.video) {
            EXPECT_EQ(row.child(2).GetComponent<OpenURLWithAttemp>()->url, c.video);
            EXPECT_EQ(row.child(2).GetComponent<OpenURLWithAttemp>()->kelasManager, &kelas);
        }
        if (*c.quiz) {
            EXPECT_EQ(row.child(3).GetComponent<CardIDHelper>()->data1, c.quiz);
        }
    }
    // Five modules make 0 to 4 the valid positions, so 5 is the first one past the end. The last
    // module shown, "Kosong", must stay the current one.
    kelas.OpenDetailModul(int(cases.size()));  // out of range: nothing changes, nothing breaks
    EXPECT_EQ(kelas.lastmodulname, "Kosong");
}

TEST_F(LearningPath, TheVideoOpensOnlyAfterItsAttemptWasRecorded) {
    modulesOf["7"] = {{"minimum_modules", 1},
                      {"modules", json::array({{{"id_modul", "31"}, {"nama_modul", "Video"},
                                                {"video_link_materi", "https://video.kampus.test/31"}}})}};
    ASSERT_TRUE(openSubjects());
    kelas.OpenListModul(7, 0);
    ASSERT_TRUE(client.waitIdle());
    kelas.OpenDetailModul(0);
    ui::Button& video = *kelas.buttonpanelmodul->child(2).GetComponent<ui::Button>();

    FakeBrowser browser;
    // The first click meets a failing attempt and the second a good one, on the same button, so a
    // failure must not keep the student from trying again.
    attemptStatus = 500;
    {
        Log::Capture log;
        video.Click();
        // Checked before waiting: the indicator has to be up while the attempt is still on its
        // way.
        EXPECT_TRUE(client.loading());
        ASSERT_TRUE(client.waitIdle());
        EXPECT_TRUE(log.contains("eror create keas:HTTP 500"));
    }
    EXPECT_FALSE(client.loading());
    EXPECT_TRUE(browser.opened(client.engine).empty()) << "a failed attempt keeps the video closed";
    // One click made one request, so a failed attempt is not repeated by itself. The second click
    // brings the total to 2.
    EXPECT_EQ(server.requests("attemptmateripdf.php"), 1);

    attemptStatus = 200;
    video.Click();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_FALSE(client.loading());
    EXPECT_EQ(browser.opened(client.engine), std::vector<std::string>{"https://video.kampus.test/31"});
    EXPECT_EQ(server.requests("attemptmateripdf.php"), 2);
}

// Failing answers: the error is logged, the indicator goes, and the list stays empty.
TEST(KelasFailures, AFailedListLeavesTheDropdownEmptyAndHidesTheIndicator) {
    struct Case {
        const char* name;
        int status;
        const char* body;
    };
    // Three ways to fail: an error status with a body that would decode, a good status with text
    // that is not JSON, and valid JSON where the list is a string. All three must end in the same
    // state.
    for (const Case& c : {Case{"status_500", 500, R"({"kelas":[]})"}, Case{"undecodable", 200, "<html>oops"},
                          Case{"wrong_type", 200, R"({"kelas":"Kelas A"})"}}) {
        FakeHttpServer server(c.status, c.body);
        KelasClient client(server.root());
        client.signIn("t", "41", "Ani");
        Log::Capture log;
        // The log capture is already in place here, as an error logged before it starts would be
        // missed.
        client.kelas->OpenJoinPanel();
        ASSERT_TRUE(client.waitIdle()) << c.name;
        EXPECT_TRUE(log.contains("Error Getting player claass")) << c.name;
        EXPECT_FALSE(client.loading()) << c.name;
        EXPECT_TRUE(client.kelas->dropdownkelas->options.empty()) << c.name;
        // With no class to choose, the join button must stay off.
        EXPECT_FALSE(client.kelas->btnJoin->interactable) << c.name;
    }
}

TEST(KelasFailures, AnUnreachableServerIsLoggedAndTheIndicatorHidden) {
    // Port 1 on the local machine stands for a server that does not answer, so the request fails
    // without any HTTP status.
    KelasClient client("http://127.0.0.1:1/");
    client.signIn("t", "41", "Ani");
    // The class id is filled in by hand, as no class can be joined through an address that does
    // not answer.
    client.kelas->idkelasTemp = {5};
    Log::Capture log;
    client.kelas->OpenListMateriDumy();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_TRUE(log.contains("Error Getting player claass"));
    EXPECT_FALSE(client.loading());
    EXPECT_TRUE(client.kelas->tempcardListMateri.empty());
}

}  // namespace
}  // namespace kampus::test
