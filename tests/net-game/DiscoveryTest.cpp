// Finding the scene's server: the listed servers are tried in turn until one accepts, the class room
// is looked up by its code, and a headless server picks its scene and lists itself in the directory.
#include <gtest/gtest.h>

#include "net/SceneServerStarter.h"
#include "net/ServerHeartbeat.h"
#include "platform/log/Log.h"
#include "platform/net/NetworkObject.h"
#include "scenes/SceneBuilders.h"
#include "tests/net-game/GameWorld.h"
#include "tests/net-game/ServerPort.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/Pump.h"

namespace kampus::test {
namespace {

// Runs the path from a scene's directory lookup to an accepted connection, with servers and
// clients as engines in one process that are stepped together. The directory is either a GameApi
// or a canned HTTP reply, and it is set up before the client enters the scene, because entering
// starts the lookup. The client then tries the listed servers by index until one accepts. The last
// suites turn to the server side: which scene the command line opens, and how heartbeats get a
// server into the list that clients read.
class DiscoveryTest : public ::testing::Test {
protected:
    // Runs once per suite, and again for the suites of the derived fixtures, so the scenes are
    // registered even when one suite is run alone.
    static void SetUpTestSuite() { registerNetGameScenes(); }

    // Steps until `done`, recording every new text of the connecting view's progress line.
    bool watchProgress(const std::vector<Engine*>& engines, GameClient& client, const std::function<bool()>& done,
                       double maxSeconds) {
        return stepUntil(
            engines,
            [&] {
                auto* status = client.status();
                const auto* text = status ? status->startingUI->child(0).GetComponent<ui::Text>() : nullptr;
                // Keeps a text when it differs from the last one kept, so a second attempt at the
                // same index right after the first would add no entry. Texts that do not start
                // with "Connecting" are skipped.
                if (text && (progress.empty() || progress.back() != text->text) && text->text.starts_with("Connecting"))
                    progress.push_back(text->text);
                // Asked after the text is recorded, so the attempt that ends the wait is already
                // in the list.
                return done();
            },
            maxSeconds);
    }
    // Refused attempts end at the connect time-out, in real time: keep it short (and give the stepping,
    // which counts engine time, a generous bound), yet long enough for the live server's handshake
    // when a loaded machine takes a tenth of a second per step.
    static void quickTimeout(GameClient& c) { c.manager()->client().SetConnectTimeout(1.0); }

    std::vector<std::string> progress;
    TempDir dir;
};

TEST_F(DiscoveryTest, OnlyTheThirdListedServerAcceptsSoTheAttemptsGoZeroOneTwo) {
    // Two ports without a server come before the live one, which forces two failed attempts.
    const int dead1 = freePort(), dead2 = freePort(), live = freeServerPort();
    GameApi api({"--servers", writeServersFile(dir, "Loby", {dead1, dead2, live})});
    SceneServer server("Loby", live);
    GameClient client;
    client.asGuest("Pencari");
    client.enter("Loby");
    quickTimeout(client);
    // Negative until the list is there. The waits are measured from that moment, so the time spent
    // on the lookup does not count towards them.
    double listArrived = -1;
    ASSERT_TRUE(watchProgress({&server.engine(), &client.engine()}, client, [&] {
        if (listArrived < 0 && client.serverInfo()->serverListInfo) listArrived = client.engine().time().time;
        return client.connected();
    }, 600));
    EXPECT_EQ(progress, (std::vector<std::string>{"Connecting Server 0", "Connecting Server 1", "Connecting Server 2"}));
    // The index is zero-based, so 2 is the third server.
    EXPECT_EQ(client.serverInfo()->CurentIndex, 2);
    // Three waits of 1.5 s before the attempts, plus the two time-outs.
    EXPECT_GE(client.engine().time().time - listArrived, 4.5);
    // Being connected comes before being counted, so the player count may need further steps.
    EXPECT_TRUE(stepUntil({&server.engine(), &client.engine()}, [&] { return client.shownPlayerCount() == "1"; }, kPatience));
}

TEST_F(DiscoveryTest, WhenNoListedServerAcceptsTheAttemptsCycleWithoutEnd) {
    GameApi api({"--servers", writeServersFile(dir, "Loby", {freePort(), freePort(), freePort()})});
    GameClient client;
    client.asGuest("Pencari");
    client.enter("Loby");
    quickTimeout(client);
    // The fourth text shows the wrap from 2 back to 0, and the fifth shows that the cycle goes on
    // from there.
    ASSERT_TRUE(watchProgress({&client.engine()}, client, [&] { return progress.size() >= 5; }, 600));
    EXPECT_EQ(progress, (std::vector<std::string>{"Connecting Server 0", "Connecting Server 1", "Connecting Server 2",
                                                  "Connecting Server 0", "Connecting Server 1"}));
    EXPECT_FALSE(client.connected());
}

TEST_F(DiscoveryTest, AServerThatRefusesTheClientShowsWhyAndIsNotRetried) {
    // A server of another build: its Loby has one networked object more, so every id after it would
    // name another object.
    SceneRegistry::add("Loby build lain", [](Engine& e) {
        // Starts from the same builder as the client's scene, so the object added next is what
        // sets the two apart.
        scenes::BuildLoby(e);
        e.CreateObject("PapanBaru").AddComponent<net::NetworkObject>();
    });
    const int live = freeServerPort();
    // Listed under the client's scene name, so the lookup succeeds and the difference comes out
    // when the client connects.
    GameApi api({"--servers", writeServersFile(dir, "Loby", {live})});
    SceneServer server("Loby build lain", live);
    GameClient client;
    Log::Capture log;
    client.asGuest("Pencari");
    client.enter("Loby");
    const std::vector<Engine*> engines{&server.engine(), &client.engine()};
    ASSERT_TRUE(stepUntil(engines, [&] { return client.status()->disconnectUI->activeSelf(); }, 60))
        << "the disconnect view shows the refusal";
    EXPECT_EQ(client.status()->disconnectMessage->text, "Versi klien dan server berbeda");
    // Longer than the 1.5 s wait before an attempt, so a retry would have been logged by now.
    stepFor(engines, 5);
    EXPECT_EQ(log.count("Starting Connection To Server No:"), 1) << "another attempt would hide the reason";
    EXPECT_TRUE(client.status()->disconnectUI->activeSelf());
    EXPECT_FALSE(client.connected());
}

struct EndpointCase {
    const char* scene;
    const char* endpoint;
    std::vector<std::string> fields;
};

class DirectoryEndpointTest : public DiscoveryTest, public ::testing::WithParamInterface<EndpointCase> {};

TEST_P(DirectoryEndpointTest, EachSceneAsksOnlyItsOwnEndpoint) {
    // The directory reports failure, so the scene gets no server to join and the test can look at
    // the request alone.
    FakeHttpServer directory(200, R"({"result":"failed","message":"none"})");
    useApiRoot(directory.root());
    GameClient client;
    client.asGuest("Pencari");
    // Code and password are stored for both scenes: the RuangKelas row must send them, and the
    // Loby row must leave them out and send its scene name.
    client.engine().prefs().SetString("room_meet_code", "K-123");
    client.engine().prefs().SetString("room_meet_pw", "rahasia");
    client.enter(GetParam().scene);
    ASSERT_TRUE(stepUntil({&client.engine()}, [&] { return directory.requests() >= 1; }, kPatience));
    // Gives a repeated lookup, or one to another endpoint, time to arrive before the count is
    // checked.
    stepFor({&client.engine()}, 3.0);
    EXPECT_EQ(directory.requests(), 1);
    const auto& request = client.serverInfo()->currentRequest;
    EXPECT_EQ(request.uri, directory.root() + "play/apimerapin/" + GetParam().endpoint);
    std::vector<std::string> names;
    for (auto& [name, value] : request.form) names.push_back(name);
    // Vectors are compared element by element, so the order of the form fields counts as well as
    // their names.
    EXPECT_EQ(names, GetParam().fields);
    if (std::string(GetParam().scene) == "RuangKelas")
        EXPECT_EQ(request.form, (Form{{"room_meet_code", "K-123"}, {"room_meet_pw", "rahasia"}}));
    else
        EXPECT_EQ(request.form, (Form{{"scene", GetParam().scene}}));
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, DirectoryEndpointTest,
    ::testing::Values(EndpointCase{"RuangKelas", "getruangkelasaddres.php", {"room_meet_code", "room_meet_pw"}},
                      EndpointCase{"Loby", "getserveraddr.php", {"scene"}}),
    [](const auto& info) { return std::string(info.param.scene); });

TEST_F(DiscoveryTest, TheClassRoomIsJoinedAtTheAddressTheDirectoryGives) {
    const int port = freeServerPort();
    SceneServer server("RuangKelas", port);
    // The port is a quoted string in the reply and not a JSON number, and the client has to accept
    // it in that form.
    FakeHttpServer directory(200, R"({"result":"success","ip":"127.0.0.1","port":")" + std::to_string(port) +
                                      R"(","room_meet_code":"K-1","room_meet_pw":"pw"})");
    useApiRoot(directory.root());
    GameClient client;
    client.asGuest("Murid Kelas");
    client.enter("RuangKelas");
    ASSERT_TRUE(stepUntil({&server.engine(), &client.engine()}, [&] { return client.shownPlayerCount() == "1"; }, kPatience));
    EXPECT_EQ(directory.requests(), 1);
}

TEST_F(DiscoveryTest, TheClassRoomReconnectReleasesTheWhiteboardThenReloadsAfterAThirdOfASecond) {
    const int port = freeServerPort();
    SceneServer server("RuangKelas", port);
    FakeHttpServer directory(200, R"({"result":"success","ip":"127.0.0.1","port":")" + std::to_string(port) + R"("})");
    useApiRoot(directory.root());
    GameClient client;
    client.asGuest("Murid Kelas");
    client.enter("RuangKelas");
    ASSERT_TRUE(stepUntil({&server.engine(), &client.engine()}, [&] { return client.shownPlayerCount() == "1"; },
                          kPatience));
    int released = 0, loads = 0;
    // Counts the release calls. The hook sits on the status object of the loaded scene, so it is
    // set after the client has entered.
    client.status()->resetWhiteboard = [&] { ++released; };
    // Subscribed after the join, so the first load of the scene is not counted.
    client.engine().scenes().sceneLoaded.Subscribe([&](const std::string&) { ++loads; });
    server.manager().server().StopConnection();
    ASSERT_TRUE(stepUntil({&server.engine(), &client.engine()}, [&] { return !client.connected(); }, kPatience));
    stepFor({&client.engine()}, 0.1);
    Log::Capture log;
    ASSERT_TRUE(client.engine().Find("Reconnect")->GetComponent<ui::Button>()->Click());
    // Checked before the engine is stepped again, so the release must happen inside the click,
    // while the old scene is still loaded.
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(log.contains("Calling Reset"));
    // 0.25 s is short of the 0.3 s delay; the 0.1 s stepped afterwards brings the total to 0.35 s
    // and past it.
    stepFor({&client.engine()}, 0.25);
    EXPECT_EQ(loads, 0) << "the reload waits 0.3 s";
    stepFor({&client.engine()}, 0.1);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(client.engine().scenes().activeSceneName(), "RuangKelas");
}

struct PickCase {
    const char* what;
    std::vector<std::string> args;
    const char* scene;
};

class ScenePickTest : public DiscoveryTest, public ::testing::WithParamInterface<PickCase> {};

// Builds the engine by hand from a command line, loads the first server scene and gives it one
// step of 0.1 s to move on to the scene that was asked for.
TEST_P(ScenePickTest, TheServerOpensTheSceneNamedAfterDashScene) {
    const int port = freeServerPort();
    EngineConfig config = testConfig(dir);
    config.commandLine = {"kampus", "-batchmode", "-port", std::to_string(port)};
    // Appended after -batchmode and -port, so in the SceneWithoutName row -scene is the last
    // argument and finds no name behind it.
    config.commandLine.insert(config.commandLine.end(), GetParam().args.begin(), GetParam().args.end());
    Engine engine(config);
    engine.MakeCurrent();
    engine.scenes().LoadSceneNow(scenes::kServerFirstScene);
    engine.Advance(0.1);
    EXPECT_EQ(engine.scenes().activeSceneName(), GetParam().scene);
    auto* manager = net::NetworkManager::Find(engine);
    // Staying in the first scene must leave the engine without a NetworkManager; moving on to a
    // world scene must provide one.
    const bool world = std::string(GetParam().scene) != scenes::kServerFirstScene;
    // An ASSERT and not an EXPECT, because the manager is dereferenced next.
    ASSERT_EQ(manager != nullptr, world);
    if (world) {
        EXPECT_EQ(manager->server().udpPort(), port) << "the world scene serves on -port";
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ScenePickTest,
    ::testing::Values(PickCase{"Loby", {"-scene", "Loby"}, "Loby"},
                      PickCase{"Studio", {"-scene", "TamblinStudio"}, "TamblinStudio"},
                      PickCase{"NoScene", {}, scenes::kServerFirstScene},
                      PickCase{"SceneWithoutName", {"-scene"}, scenes::kServerFirstScene}),
    [](const auto& info) { return std::string(info.param.what); });

struct AnnounceCase {
    const char* what;
    const char* serverSecret;
    bool listed;
};

class HeartbeatTest : public DiscoveryTest, public ::testing::WithParamInterface<AnnounceCase> {
protected:
    // The variable belongs to the process and would reach later tests. The destructor removes it
    // even after a failed assertion.
    ~HeartbeatTest() override { ::unsetenv("KAMPUS_SERVER_SECRET"); }
};

TEST_P(HeartbeatTest, AServerWithDashRegisterIsFoundByClientsOnlyWithTheSharedSecret) {
    // The API keeps one fixed secret while the server gets the one of its row, so a match or
    // mismatch is what decides whether the server is listed.
    GameApi api({"--server-secret", "s3cret-shared"});
    ::setenv("KAMPUS_SERVER_SECRET", GetParam().serverSecret, 1);
    const int port = freeServerPort();
    SceneServer server("Loby", port, {"-register", api.root()});
    auto* beat = server.engine().FindObjectOfType<SceneServerStarter>()->heartbeat();
    ASSERT_NE(beat, nullptr);
    Log::Capture log;
    GameClient client;
    client.asGuest("Pencari");
    // Heartbeats run on the engine clock, every 5 s: three of them within 12 s, each answered.
    if (GetParam().listed) {
        EXPECT_TRUE(stepUntil({&server.engine()}, [&] { return beat->accepted() >= 3; }, kPatience));
        // At one beat every 5 s, the third comes 10 s after the first. A smaller time would mean
        // that beats are sent too often.
        EXPECT_GE(server.engine().time().time, 10.0);
    } else {
        // Covers at least two beats, so a count of 0 means that they were turned down and not that
        // none was due yet.
        stepFor({&server.engine()}, 12);
        EXPECT_EQ(beat->accepted(), 0);
    }
    // The client enters after the heartbeats have run, so the list is settled by the time it asks.
    client.enter("Loby");
    auto joined = [&] { return client.shownPlayerCount() == "1"; };
    // Ends on either outcome, so the row with the wrong secret need not wait out kPatience. The
    // return value is not used, because the two checks that follow tell the outcomes apart.
    stepUntil({&server.engine(), &client.engine()}, [&] { return joined() || log.contains("No Server Found!"); },
              kPatience);
    EXPECT_EQ(joined(), GetParam().listed);
    EXPECT_EQ(log.contains("No Server Found!"), !GetParam().listed);
    EXPECT_FALSE(log.contains(GetParam().serverSecret)) << "the secret is never logged";
}

INSTANTIATE_TEST_SUITE_P(Secrets, HeartbeatTest,
                         ::testing::Values(AnnounceCase{"Shared", "s3cret-shared", true},
                                           AnnounceCase{"Wrong", "guessed", false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace kampus::test
