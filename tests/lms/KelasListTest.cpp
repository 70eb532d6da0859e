// The class list, the move to the class room spot and back, the lecturer's class detail and the
// progress page, against a real kampus-api with a small school in it.
#include <gtest/gtest.h>

#include "api/learning/LearningService.h"
#include "lms/CardIDHelper.h"
#include "platform/log/Log.h"
#include "platform/ui/RichText.h"
#include "tests/api/ApiHarness.h"
#include "tests/api/LearningWorld.h"
#include "tests/lms/FakeBrowser.h"
#include "tests/lms/KelasClient.h"

namespace kampus::test {
namespace {

// Runs the class screen against an API server on a local port, filled with the people and classes
// of a small school. A test makes a client for one person with clientOf(), opens the join panel,
// waits for the answers and compares the screen with what the server holds. The members depend on
// their order: the school is built in the API, and the root address needs its port. Class detail
// and progress work on the joined class, so a join has to come before them.
class KelasAgainstApi : public ::testing::Test {
protected:
    ApiHarness api;
    LearningWorld school = buildLearningWorld(api);
    std::string root = "http://127.0.0.1:" + std::to_string(api.port()) + "/";

    std::unique_ptr<KelasClient> clientOf(const LearningWorld::Person& who, const std::string& role) {
        // The role is given to the player object, while token and id belong to the person, so the
        // caller must pass a role that fits `who`. Signing in follows the construction and must
        // come before the first request.
        auto client = std::make_unique<KelasClient>(root, role);
        client->signIn(who.token, idText(who.id), who.fullName);
        return client;
    }
};

TEST_F(KelasAgainstApi, TheCreateClassButtonStaysOnlyForLecturers) {
    struct Case {
        const LearningWorld::Person* who;
        const char* role;
        bool buttonShown;
    };
    for (const Case& c : {Case{&school.murid, "Murid", false}, Case{&school.dosen, "Dosen", true}}) {
        // A new client for each role, so that a button hidden for the student cannot carry over to
        // the lecturer.
        auto client = clientOf(*c.who, c.role);
        client->kelas->OpenJoinPanel();
        ASSERT_TRUE(client->waitIdle());
        EXPECT_EQ(client->kelas->btnCreateKelas->activeSelf(), c.buttonShown) << c.role;
        EXPECT_TRUE(client->kelas->joinPanel->activeSelf());
        EXPECT_TRUE(client->game->_playerDisableControl) << "the panel holds the controls";
        EXPECT_EQ(client->kelas->dropdownkelas->options, std::vector<std::string>{"Kelas A"}) << c.role;
    }
}

TEST_F(KelasAgainstApi, TheClassListFillsTheDropdownInServerOrderWithTheIds) {
    auto client = clientOf(school.murid, "Murid");
    client->kelas->OpenJoinPanel();
    // Checked before anything is pumped: OpenJoinPanel() itself must show the indicator and lock
    // the join button, or a click could come before there is a list.
    EXPECT_TRUE(client->loading()) << "the indicator shows while the list is asked for";
    EXPECT_FALSE(client->kelas->btnJoin->interactable);
    ASSERT_TRUE(client->waitIdle());
    EXPECT_FALSE(client->loading());
    EXPECT_EQ(client->kelas->dropdownkelas->options, std::vector<std::string>{"Kelas A"});
    // The ids lie beside the options, so the index chosen in the dropdown also finds the id of the
    // class.
    EXPECT_EQ(client->kelas->idkelasTemp, std::vector<std::int32_t>{std::int32_t(school.kelas)});
    EXPECT_TRUE(client->kelas->btnJoin->interactable);
    EXPECT_FALSE(client->kelas->restrictedpanel->activeSelf());
}

TEST_F(KelasAgainstApi, AStudentInNoClassGetsAnEmptyListAndNoJoin) {
    auto client = clientOf(school.outsider, "Murid");
    client->kelas->OpenJoinPanel();
    ASSERT_TRUE(client->waitIdle());
    EXPECT_TRUE(client->kelas->dropdownkelas->options.empty());
    EXPECT_FALSE(client->kelas->btnJoin->interactable);
    EXPECT_FALSE(client->kelas->btnJoin->Click()) << "the join button cannot be pressed";
    // A direct call goes round the disabled button, so JumpToKelas() has to cope with an empty
    // list by itself.
    client->kelas->JumpToKelas();  // called anyway: nothing to join, nothing moves
    EXPECT_EQ(client->player->position(), kStandingAt);
    EXPECT_TRUE(client->kelas->joinPanel->activeSelf());
}

TEST_F(KelasAgainstApi, WithoutAStoredUserTheRestrictedPanelShowsAndNothingIsAsked) {
    // signIn() is left out, so no user id has been stored when the panel opens.
    KelasClient client(root);
    client.kelas->OpenJoinPanel();
    EXPECT_TRUE(client.kelas->restrictedpanel->activeSelf());
    EXPECT_FALSE(client.loading());
    EXPECT_EQ(client.engine.service<HttpClient>().inFlight(), 0u) << "no request was made";
}

TEST_F(KelasAgainstApi, JoiningPutsTheAvatarAtTheSpotAtOnceAndGivesInputBackAfterFourSeconds) {
    auto client = clientOf(school.murid, "Murid");
    client->kelas->OpenJoinPanel();
    ASSERT_TRUE(client->waitIdle());
    client->kelas->btnJoin->Click();
    EXPECT_EQ(client->player->position(), kClassRoomAt) << "at the marker at once";
    // Compares the directions they face instead of the rotations, because a quaternion and its
    // negative describe the same turn.
    EXPECT_LT(Vec3::distance(client->player->forward(), client->kelas->PositionRk->forward()), 1e-4f)
        << "turned the way the marker faces, towards the board";
    EXPECT_FALSE(client->kelas->joinPanel->activeSelf());
    EXPECT_EQ(client->kelas->tclassName->text, "Kelas<br>" + ui::escapeRichText("Kelas A"));
    EXPECT_EQ(client->kelas->selectedKelasId(), idText(school.kelas));
    EXPECT_TRUE(client->screen.roomBar->activeSelf());
    EXPECT_FALSE(client->screen.openDetail->gameObject().activeSelf()) << "class detail is for lecturers";

    // 3.9 s and then 0.2 s more end at 4.1 s, so the controls must come back between these two
    // points and together with the indicator.
    client->engine.Advance(3.9);
    EXPECT_TRUE(client->loading());
    EXPECT_TRUE(client->game->_playerDisableControl);
    client->engine.Advance(0.2);
    EXPECT_FALSE(client->loading()) << "the indicator goes with the controls coming back";
    EXPECT_FALSE(client->game->_playerDisableControl);

    // Moving away from the marker first shows that the way back uses the position saved at the
    // join, not one worked out from where the avatar is now.
    client->player->SetPosition(kClassRoomAt + Vec3{1.5f, 0, -2});  // walked to a bench
    client->screen.back->Click();
    EXPECT_EQ(client->player->position(), kStandingAt) << "back exactly where the avatar stood";
    EXPECT_TRUE(client->game->_playerDisableControl);
    EXPECT_FALSE(client->screen.roomBar->activeSelf());
    client->engine.Advance(4.1);
    EXPECT_FALSE(client->loading());
    EXPECT_FALSE(client->game->_playerDisableControl);
}

TEST_F(KelasAgainstApi, GoingBackBeforeAnyJoinLeavesTheAvatarWhereItIs) {
    auto client = clientOf(school.murid, "Murid");
    // No position has been saved yet. The avatar must not be sent to some default place, and the
    // controls must be free once the four seconds are over.
    client->kelas->TPBack();
    client->engine.Advance(4.1);
    EXPECT_EQ(client->player->position(), kStandingAt);
    EXPECT_FALSE(client->game->_playerDisableControl);
}

TEST_F(KelasAgainstApi, TheClassDetailShowsEachSubjectWithItsBadgeAndIndex) {
    std::string problem;
    auto& learning = api.server().learning();
    const auto kelasC = learning.classes().createClass("Kelas C", school.dosen.id, problem);
    ASSERT_TRUE(kelasC) << problem;
    const std::vector<std::string> names{"Algoritma", "Statistika", "Etika"};
    const std::vector<std::string> descriptions{"Urutan langkah", "", "Kode etik <profesi>"};
    // Only index 1, "Statistika", is published, and it is also the one without a description, so
    // badge and fallback text are tested on the same card.
    for (std::size_t i = 0; i < names.size(); ++i)
        ASSERT_TRUE(learning.subjects().addSubject({*kelasC, school.dosen.id, names[i], descriptions[i], 0, "", i == 1},
                                                   problem))
            << problem;
    // The only member, which is why the detail must read a total of 1.
    ASSERT_EQ(learning.classes().addMember(*kelasC, school.murid.id), api::ClassService::AddMember::Added);

    auto client = clientOf(school.dosen, "Dosen");
    // The lecturer now has two classes, "Kelas A" at index 0 and the new "Kelas C" at index 1.
    ASSERT_TRUE(client->join(1));
    EXPECT_TRUE(client->screen.openDetail->gameObject().activeSelf());
    client->screen.openDetail->Click();
    // Before the answer arrives only the bare label shows, with no class name yet.
    EXPECT_EQ(client->kelas->tnamakelasDetail->text, "Nama Kelas:");
    ASSERT_TRUE(client->waitIdle());
    client->engine.Frame(0);
    EXPECT_TRUE(client->kelas->manageKelasPanel->activeSelf());
    EXPECT_EQ(client->kelas->tnamakelasDetail->text, ui::escapeRichText("Kelas C"));
    EXPECT_EQ(client->kelas->tjumlahmurid->text, "Total " + ui::escapeRichText("1") + " Murid");
    const auto& cards = client->kelas->tempcardmaterinew;
    ASSERT_EQ(cards.size(), 3u);
    // An empty description is replaced by a fixed text. The angle brackets of "<profesi>" must be
    // escaped, or rich text could take them for a tag.
    const std::vector<std::string> shown{ui::escapeRichText("Urutan langkah"), "Tanpa deskripsi",
                                         ui::escapeRichText("Kode etik <profesi>")};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        GameObject& card = *cards[i];
        EXPECT_TRUE(card.activeSelf());
        // The card carries its place in the list, counted from 0, and not the id of the subject in
        // the database.
        EXPECT_EQ(card.GetComponent<CardIDHelper>()->id, int(i));
        // The children are found by position: the name lies inside child 0, the description is
        // child 1, and the two badges are 2 and 3. A new order in the card's layout has to be
        // followed here.
        EXPECT_EQ(card.child(0).child(0).GetComponent<ui::Text>()->text, ui::escapeRichText(names[i]));
        EXPECT_EQ(card.child(1).GetComponent<ui::Text>()->text, shown[i]) << "description of card " << i;
        EXPECT_EQ(card.child(2).activeSelf(), i == 1) << "published badge of card " << i;
        EXPECT_EQ(card.child(3).activeSelf(), i != 1) << "unpublished badge of card " << i;
    }

    // Opened again: the cards are rebuilt, not added to.
    client->kelas->GetKelasDetail();
    ASSERT_TRUE(client->waitIdle());
    EXPECT_EQ(client->kelas->tempcardmaterinew.size(), 3u);

    // Must exist before the progress page is opened, because its constructor puts the fake
    // xdg-open first on the PATH of this process; the destructor restores the old PATH.
    FakeBrowser browser;
    client->kelas->GetKelasProgress();
    // The address has the id of the joined class and its name percent-encoded, so the space in
    // "Kelas C" becomes %20.
    const std::vector<std::string> page{root + "progressmaterikelas.html?id=" + idText(*kelasC) + "&name=Kelas%20C"};
    EXPECT_EQ(browser.opened(client->engine), page);
}

TEST_F(KelasAgainstApi, AStudentReachingTheClassDetailGetsItClosedAndTheControlsBack) {
    auto client = clientOf(school.murid, "Murid");
    ASSERT_TRUE(client->join(0));
    // Students do not get the button that leads here, so the open panel and the held controls are
    // set up by hand. GetKelasDetail() must undo both without asking the server.
    client->kelas->manageKelasPanel->SetActive(true);
    client->game->DisableControll(true, CursorLockMode::None);
    client->kelas->GetKelasDetail();
    EXPECT_FALSE(client->kelas->manageKelasPanel->activeSelf());
    EXPECT_FALSE(client->game->_playerDisableControl);
    EXPECT_EQ(client->engine.service<HttpClient>().inFlight(), 0u);
}

TEST_F(KelasAgainstApi, BeforeAClassIsChosenTheDetailAndProgressAskNothing) {
    auto client = clientOf(school.dosen, "Dosen");
    FakeBrowser browser;
    // Nobody has joined a class, so no class is selected: the detail may send no request and the
    // progress page may not reach the browser.
    client->kelas->GetKelasDetail();
    client->kelas->GetKelasProgress();
    EXPECT_EQ(client->engine.service<HttpClient>().inFlight(), 0u);
    EXPECT_TRUE(browser.opened(client->engine).empty());
}

}  // namespace
}  // namespace kampus::test
