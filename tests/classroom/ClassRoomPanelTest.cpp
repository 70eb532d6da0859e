// What a student and a lecturer see and can do in the class-room window: who may create, the
// lecturer's room as it starts and becomes ready, joining by code and password, and every failure
// giving the buttons back.
#include <gtest/gtest.h>

#include <memory>

#include "scenes/SceneBuilders.h"
#include "tests/classroom/RoomClient.h"

namespace kampus::test {
namespace {

using protocol::kCreateClassRoomUrl;
using protocol::kDeleteClassRoomUrl;
using protocol::kGetClassRoomInfoUrl;
using protocol::kGetMyClassRoomInfoUrl;

// Drives the panel by its methods and buttons against a fake API, then looks at what is shown,
// what was posted and what the preferences hold. A test first builds its client for one role, sets
// the answer an endpoint will give, acts, and lets waitIdle run frames until no request is in
// flight; results are read only after that. The fake keeps every posted form, so tests compare
// counts from before and after or look at the last one. This form is what a lecturer's requests
// must carry, and its values match the user name and token RoomClient sets.
const FakeForm kLecturerForm{{"room_creator", "dosen1"}, {"login_token", "tok-dosen1"}};

// The client is declared after the api, so it is destroyed first and its engine never outlives the
// server it talks to. The reference client() returns is valid until the next call, which replaces
// the client.
class ClassRoomPanel : public ::testing::Test {
protected:
    RoomClient& client(const std::string& role) {
        made_ = std::make_unique<RoomClient>(api.root(), role);
        return *made_;
    }
    FakeRoomApi api;
    std::unique_ptr<RoomClient> made_;
};

TEST_F(ClassRoomPanel, StudentGetsOnlyTheJoinPageAndNoOwnRoomRequest) {
    RoomClient& c = client("Murid");
    ClassRoomPanelManager& r = *c.rooms;
    r.openPanel();
    // Waiting first gives a wrongly sent request time to reach the fake API, so the empty list
    // below means something.
    ASSERT_TRUE(c.waitIdle());
    EXPECT_TRUE(RoomClient::shown(r.panelmain));
    EXPECT_FALSE(RoomClient::shown(r.btnCreate));
    EXPECT_TRUE(RoomClient::shown(r.btnJoin));
    EXPECT_TRUE(api.posts(kGetMyClassRoomInfoUrl).empty());
    EXPECT_TRUE(c.game->_playerDisableControl) << "the window takes the controls";

    r.closePanel();
    EXPECT_FALSE(RoomClient::shown(r.panelmain));
    EXPECT_FALSE(c.game->_playerDisableControl) << "closing gives the controls back";
}

TEST_F(ClassRoomPanel, LecturerSeesTheOwnRoomAsItStartsAndBecomesReady) {
    struct Case {
        const char* what;
        std::string body;
        int status;
        bool room;                 // the room page rather than the no-room page
        const char* statusLine;    // on the room page
    };
    // An empty port in the answer means the room's server has not registered yet, and a filled one
    // such as 7790 means it can be joined. The two broken answers come after a ready room, so they
    // also show that the room page is taken away again and not left standing.
    const Case cases[] = {
        {"no room yet", kNoRoom, 200, false, ""},
        {"server still starting", roomAnswer(""), 200, true, "Room Status:Launching Please Wait 1-5 Minute!"},
        {"server registered", roomAnswer("7790"), 200, true, "Room Status:Ready To Join!"},
        {"answer lost", "", 502, false, ""},
        {"answer unreadable", "<html>busy</html>", 200, false, ""},
    };
    RoomClient& c = client("Dosen");
    ClassRoomPanelManager& r = *c.rooms;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        api.answer(kGetMyClassRoomInfoUrl, k.body, k.status);
        // Forms pile up over the cases, so each case counts from where the last one ended. The
        // close has to come before the open, because opening a panel that is already open sends no
        // request.
        const auto before = api.posts(kGetMyClassRoomInfoUrl).size();
        r.closePanel();
        r.openPanel();  // reopening is how a lecturer sees a change
        ASSERT_TRUE(c.waitIdle());
        const auto posted = api.posts(kGetMyClassRoomInfoUrl);
        ASSERT_EQ(posted.size(), before + 1);
        EXPECT_EQ(posted.back(), kLecturerForm);
        EXPECT_TRUE(RoomClient::shown(r.btnCreate));
        EXPECT_TRUE(RoomClient::shown(r.btnJoin));
        EXPECT_TRUE(RoomClient::shown(r.btncreateRoom));
        EXPECT_EQ(RoomClient::shown(r.panelcreateroomavailabe), k.room);
        EXPECT_EQ(RoomClient::shown(r.panelcreatenoroom), !k.room);
        EXPECT_EQ(RoomClient::shown(r.btnDeleteRoom), k.room);
        if (!k.room) continue;
        EXPECT_EQ(r.troomstatus->text, k.statusLine);
        EXPECT_EQ(r.troomcode->text, "Room Meet Code:K7QX2M");
        EXPECT_EQ(r.troompw->text, "Room Meet Password:r9Tz4w");
    }
    EXPECT_FALSE(c.loading()) << "the status request shows no loading animation";
}

TEST_F(ClassRoomPanel, OpeningAnOpenPanelAsksNothingAgain) {
    RoomClient& c = client("Dosen");
    api.answer(kGetMyClassRoomInfoUrl, kNoRoom);
    c.rooms->openPanel();
    ASSERT_TRUE(c.waitIdle());
    c.rooms->openPanel();
    ASSERT_TRUE(c.waitIdle());
    EXPECT_EQ(api.posts(kGetMyClassRoomInfoUrl).size(), 1u);
}

TEST_F(ClassRoomPanel, CreateAndDeleteRefreshOnSuccessAndGiveTheCreateButtonBackOtherwise) {
    struct Case {
        const char* endpoint;
        void (ClassRoomPanelManager::*act)();
        std::string body;
        int status;
        bool refreshes;
    };
    // Success alone leads to a new status request. The count is 1 after the opening, 2 after the
    // successful create, still 2 after the refusal and the 500, 3 after the successful delete, and
    // 3 to the end.
    const Case cases[] = {
        {kCreateClassRoomUrl, &ClassRoomPanelManager::CreateRoom, kDone, 200, true},
        {kCreateClassRoomUrl, &ClassRoomPanelManager::CreateRoom, kRefused, 200, false},
        {kCreateClassRoomUrl, &ClassRoomPanelManager::CreateRoom, "", 500, false},
        {kDeleteClassRoomUrl, &ClassRoomPanelManager::DeleteMyRoom, kDone, 200, true},
        {kDeleteClassRoomUrl, &ClassRoomPanelManager::DeleteMyRoom, kRefused, 200, false},
        {kDeleteClassRoomUrl, &ClassRoomPanelManager::DeleteMyRoom, "not json", 200, false},
    };
    RoomClient& c = client("Dosen");
    ClassRoomPanelManager& r = *c.rooms;
    // The lecturer has a room from the start, and this answer stays for the whole loop, so each
    // refresh finds the same starting room whatever was created or deleted.
    api.answer(kGetMyClassRoomInfoUrl, roomAnswer(""));
    r.openPanel();
    ASSERT_TRUE(c.waitIdle());
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.endpoint) + " answering " + std::to_string(k.status) + " " + k.body);
        api.answer(k.endpoint, k.body, k.status);
        const auto refreshes = api.posts(kGetMyClassRoomInfoUrl).size();
        const auto sent = api.posts(k.endpoint).size();
        (r.*k.act)();
        // Looked at before any further frame is pumped, while the request is still pending: the
        // animation and the hidden button must be there as soon as the call returns.
        EXPECT_TRUE(c.loading());
        EXPECT_FALSE(RoomClient::shown(r.btncreateRoom)) << "no second press while it runs";
        ASSERT_TRUE(c.waitIdle());
        const auto posted = api.posts(k.endpoint);
        ASSERT_EQ(posted.size(), sent + 1);
        EXPECT_EQ(posted.back(), kLecturerForm);
        EXPECT_EQ(api.posts(kGetMyClassRoomInfoUrl).size(), refreshes + (k.refreshes ? 1 : 0));
        EXPECT_TRUE(RoomClient::shown(r.btncreateRoom));
        EXPECT_FALSE(c.loading());
    }
}

struct JoinCase {
    const char* what;
    std::string body;
    int status;
    const char* joinStatus;
};

TEST_F(ClassRoomPanel, AJoinThatCannotEnterSaysWhyAndGivesTheJoinButtonBack) {
    // The second case is a successful answer with an empty port: the code and password were right,
    // but there is no server to enter yet, so the text is yellow and asks to wait.
    const JoinCase cases[] = {
        {"wrong code or password", kRefused, 200, "<color=red>Failed To Join Room!</color>"},
        {"room still starting", roomAnswer(""), 200, "<color=yellow>This Room Is Starting,Please Wait!</color>"},
        {"API unreachable", "", 503, "<color=red>Failed To Join Room!</color>"},
        {"answer unreadable", "<html></html>", 200, "<color=red>Failed To Join Room!</color>"},
    };
    RoomClient& c = client("Murid");
    ClassRoomPanelManager& r = *c.rooms;
    r.openPanel();
    for (const JoinCase& k : cases) {
        SCOPED_TRACE(k.what);
        api.answer(kGetClassRoomInfoUrl, k.body, k.status);
        // Hidden again before each press, since the last two cases expect the same text and a line
        // left over from the earlier one would pass for a new one.
        r.tjoinStatus->gameObject().SetActive(false);
        r.tinputCode->text = "K7QX2M";
        // The space and the ampersand have to survive form encoding; unescaped, the ampersand
        // would split the password into two fields.
        r.tinputPw->text = "r9 Tz&4w";
        r.btnjoinroom->Click();
        EXPECT_TRUE(c.loading());
        EXPECT_FALSE(RoomClient::shown(r.btnjoinroom));
        ASSERT_TRUE(c.waitIdle());
        EXPECT_EQ(api.posts(kGetClassRoomInfoUrl).back(), (FakeForm{{"room_meet_code", "K7QX2M"}, {"room_meet_pw", "r9 Tz&4w"}}));
        EXPECT_TRUE(RoomClient::shown(r.tjoinStatus));
        EXPECT_EQ(r.tjoinStatus->text, k.joinStatus);
        EXPECT_TRUE(RoomClient::shown(r.btnjoinroom));
        EXPECT_FALSE(c.loading());
        // A failed join must leave nothing behind: no scene on its way, and no stored room or
        // target that a later load could pick up.
        EXPECT_FALSE(c.engine.scenes().hasPendingLoad());
        EXPECT_FALSE(c.engine.prefs().HasKey("room_meet_code"));
        EXPECT_FALSE(c.engine.prefs().HasKey("targetScene"));
    }
}

TEST_F(ClassRoomPanel, JoiningAReadyRoomStoresItAndTravelsThroughTheLoader) {
    // The join loads this scene by name, so it has to be registered before the button is pressed.
    SceneRegistry::add("LoaderScene", scenes::BuildLoaderScene);
    RoomClient& c = client("Murid");
    ClassRoomPanelManager& r = *c.rooms;
    // An older code is already stored, so the check at the end shows that joining overwrites it.
    c.engine.prefs().SetString("room_meet_code", "OLDCODE");
    api.answer(kGetClassRoomInfoUrl, roomAnswer("7790"));
    r.openPanel();
    r.tinputCode->text = "k7qx2m";
    r.tinputPw->text = "r9Tz4w";
    r.btnjoinroom->Click();

    // The last look at the world scene, just before it is replaced.
    bool sawLoad = false, joinButtonBack = false, loadingGone = false;
    // The panel goes away with the world scene, so its button can be read only while the load is
    // pending. The hook records the first such frame and then returns early, never touching r
    // again.
    c.engine.onRender = [&] {
        if (sawLoad || !c.engine.scenes().hasPendingLoad()) return;
        sawLoad = true;
        joinButtonBack = RoomClient::shown(r.btnjoinroom);
        loadingGone = !c.loading();
    };
    ASSERT_TRUE(pumpUntil(c.engine, [&] { return c.engine.scenes().activeSceneName() == "LoaderScene"; }));
    // Without this, two false flags could simply mean that the hook never saw the pending load.
    ASSERT_TRUE(sawLoad);
    EXPECT_TRUE(joinButtonBack);
    EXPECT_TRUE(loadingGone);
    // The hook refers to locals of this test, while the engine lives on in the fixture, so it is
    // removed before they go.
    c.engine.onRender = nullptr;
    // The answer's values, not what was typed.
    EXPECT_EQ(c.engine.prefs().GetString("room_meet_code"), "K7QX2M");
    EXPECT_EQ(c.engine.prefs().GetString("room_meet_pw"), "r9Tz4w");
    EXPECT_EQ(c.engine.prefs().GetString("targetScene"), "RuangKelas");
    EXPECT_FALSE(c.engine.FindObjectOfType<ClassRoomPanelManager>(true)) << "the world's panel ends with its scene";
}

}  // namespace
}  // namespace kampus::test
