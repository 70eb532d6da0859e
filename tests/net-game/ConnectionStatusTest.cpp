// What the user sees of the connection: the connecting view while joining, the game once connected,
// the disconnect view (with the cursor freed on a desktop) after a loss, and a reconnect that starts over.
#include <gtest/gtest.h>

#include "platform/engine/Platform.h"
#include "platform/log/Log.h"
#include "protocol/Directory.h"
#include "tests/net-game/GameWorld.h"

namespace kampus::test {
namespace {

// Steps a server and a client together and compares what the client shows, read as one value of
// four view flags, with three named states. The fixture's helpers run in order: joinAndPlay()
// brings the client into the game, and dropServer() then stops the server and waits until the
// client has noticed. From there the tests check the disconnect view and the two ways out of it,
// reconnecting and the main menu. The last test uses a canned directory answer in place of a game
// server.
struct Views {
    bool status, starting, disconnect, main;
    bool operator==(const Views&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Views& v) {
    return os << "status " << v.status << " starting " << v.starting << " disconnect " << v.disconnect << " main "
              << v.main;
}
// Fetches the status object on each call because reloading the scene replaces it. The initialiser
// is positional, so its order must match the members of Views.
Views viewsOf(GameClient& c) {
    auto* s = c.status();
    return {s->statusUI->activeSelf(), s->startingUI->activeSelf(), s->disconnectUI->activeSelf(),
            s->mainUI->activeSelf()};
}
constexpr Views kConnecting{true, true, false, false};
// The starting flag stays on while the status view is off, so on its own it does not mean that a
// connection is still being made.
constexpr Views kPlaying{false, true, false, true};
// The main flag is on here too: the disconnect view comes in addition to the game's interface and
// does not replace it.
constexpr Views kLost{true, false, true, true};

class ConnectionStatusTest : public OneServerWorld {
protected:
    // The override is static state and would carry over to later tests. The destructor also runs
    // when an assertion has ended the test early.
    ~ConnectionStatusTest() override { Platform::ClearOverride(); }
    std::vector<Engine*> engines() { return enginesOf({&client}); }
    // A failed ASSERT in a helper leaves the helper and not the test, so the caller still goes on
    // to its next line.
    void joinAndPlay() {
        client.asGuest("Pemain");
        ASSERT_TRUE(joinAll({&client}));
        ASSERT_TRUE(stepUntil(engines(), [&] { return viewsOf(client) == kPlaying; }, 2)) << viewsOf(client);
    }
    // The client is not told to stop; it has to notice the loss itself. The extra 0.2 s lets the
    // views follow.
    void dropServer() {
        server.manager().server().StopConnection();
        ASSERT_TRUE(stepUntil(engines(), [&] { return !client.connected(); }, kPatience));
        stepFor(engines(), 0.2);
    }
    GameClient client;
};

TEST_F(ConnectionStatusTest, AServerDownFromTheStartKeepsTheConnectingView) {
    server.manager().server().StopConnection();
    client.asGuest("Pemain");
    client.enter(kScene);
    client.manager()->client().SetConnectTimeout(0.2);
    Log::Capture log;
    std::vector<Views> seen;
    ASSERT_TRUE(stepUntil(engines(), [&] {
        // Records changes, so a list with a single entry at the end shows that the view was the
        // same at each step.
        if (seen.empty() || !(seen.back() == viewsOf(client))) seen.push_back(viewsOf(client));
        // The count alone would end the wait when the third attempt starts; isconnecting turning
        // false marks its end.
        return log.count("Starting Connection To Server No:0") >= 3 && !client.serverInfo()->isconnecting;
    }, 600)) << "three attempts failed";
    EXPECT_EQ(seen, std::vector<Views>{kConnecting}) << "the connecting view stays; the disconnect view never shows";
}

struct DropCase {
    const char* what;
    PlatformKind platform;
    bool cursorFreed;
};

class DropTest : public ConnectionStatusTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, ALossAfterConnectingShowsTheDisconnectView) {
    Platform::SetOverride(GetParam().platform);
    joinAndPlay();
    auto& screen = client.engine().screen();
    // Locked and hidden by hand, so a freed cursor afterwards is due to the loss. In the Android
    // row both settings must survive it.
    screen.cursorLock = CursorLockMode::Locked;
    screen.cursorVisible = false;
    dropServer();
    EXPECT_EQ(viewsOf(client), kLost);
    EXPECT_EQ(screen.cursorLock == CursorLockMode::None, GetParam().cursorFreed);
    EXPECT_EQ(screen.cursorVisible, GetParam().cursorFreed);
    // Nothing reconnects by itself.
    stepFor(engines(), 5);
    EXPECT_FALSE(client.connected());
    EXPECT_EQ(viewsOf(client), kLost);
}

INSTANTIATE_TEST_SUITE_P(Platforms, DropTest,
                         ::testing::Values(DropCase{"Desktop", PlatformKind::LinuxPlayer, true},
                                           DropCase{"Android", PlatformKind::Android, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ConnectionStatusTest, ALossInTheFirstHalfSecondStillEndsOnTheDisconnectView) {
    client.asGuest("Pemain");
    client.enter(kScene);
    ASSERT_TRUE(stepUntil(engines(), [&] { return client.connected(); }, kPatience));
    const double started = client.engine().time().time;
    stepFor(engines(), 0.2);
    client.manager()->client().StopConnection();
    ASSERT_FALSE(client.connected());
    // Guards the test's own premise: the loss must fall before the delayed switch to the game. The
    // 2 s that follow run past that delay, so a switch still pending would show.
    EXPECT_LT(client.engine().time().time - started, UpdateConnectionStatus::kShowGameDelay);
    stepFor(engines(), 2);
    EXPECT_EQ(viewsOf(client), kLost) << "the game's interface must not come up over the disconnect view";
    for (const char* name : {"Reconnect", "MainMenu"})
        EXPECT_TRUE(client.engine().Find(name)->activeInHierarchy()) << name << " is there to leave by";
}

TEST_F(ConnectionStatusTest, TheCountIsOneLineWithItsLabel) {
    joinAndPlay();
    auto* count = client.engine().Find("PlayerCount")->GetComponent<ui::Text>();
    ASSERT_TRUE(count);
    // Label and number share one text, whereas shownPlayerCount() yields the bare number.
    EXPECT_EQ(count->text, "Pemain: 1");
    EXPECT_TRUE(count->gameObject().activeInHierarchy());
}

TEST_F(ConnectionStatusTest, ReconnectReloadsTheSceneAndJoinsAgain) {
    joinAndPlay();
    dropServer();
    // The server comes back on the same pair of ports before the click, so the reloaded client can
    // find it where it was.
    ASSERT_TRUE(server.manager().server().StartConnection(std::uint16_t(port), std::uint16_t(port + 1)));
    auto* button = client.engine().Find("Reconnect")->GetComponent<ui::Button>();
    ASSERT_TRUE(button->Click());
    // Long enough for the reload but short of the new join, so the connecting view can still be
    // seen.
    stepFor(engines(), 0.05);
    auto* fresh = client.status();
    EXPECT_FALSE(fresh->isCanConnectBefore) << "a reloaded scene starts with a fresh status";
    EXPECT_EQ(viewsOf(client), kConnecting);
    EXPECT_TRUE(stepUntil(engines(), [&] { return client.shownPlayerCount() == "1"; }, kPatience));
}

TEST_F(ConnectionStatusTest, MainMenuLeavesForTheFirstScene) {
    joinAndPlay();
    dropServer();
    ASSERT_TRUE(client.engine().Find("MainMenu")->GetComponent<ui::Button>()->Click());
    stepFor(engines(), 0.05);
    EXPECT_EQ(client.engine().scenes().activeSceneName(), "Menu Utama");
}

// A room deleted (or ended) while its students were inside: their reconnect asks for it again and
// hears it is gone. They get the way back at once instead of a connecting view that never ends.
TEST(ClassRoomGoneTest, ALookupThatFindsNoRoomShowsTheDisconnectViewWithWhy) {
    // The reply has HTTP status 200, so the refusal has to be read from the result field of the
    // body.
    FakeApiWorld world({{protocol::kGetClassRoomAddrUrl,
                         [](const FakeForm&) { return FakeReply{200, R"({"result":"failed","message":"no such room"})"}; }}},
                       "RuangKelas");
    GameClient student;
    student.asGuest("Murid");
    student.enter("RuangKelas");
    const auto engines = world.enginesOf({&student});
    ASSERT_TRUE(stepUntil(engines, [&] { return student.status()->disconnectUI->activeSelf(); }, kPatience));
    // The same flags as after a loss, main view included, though this client did not get as far as
    // a connection.
    EXPECT_EQ(viewsOf(student), kLost);
    EXPECT_EQ(student.status()->disconnectMessage->text, UpdateConnectionStatus::kRoomGoneMessage);
    EXPECT_TRUE(student.engine().Find("MainMenu")->activeInHierarchy());
    EXPECT_FALSE(student.connected());
}

}  // namespace
}  // namespace kampus::test
