// A class room's server (`-room CODE`): it announces its room once it listens and then as its
// heartbeat with its player count, reports the joins and leaves of account holders, and answers who
// the caller of a server call is from its own records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "net/CallerRole.h"
#include "net/RoomAttendance.h"
#include "net/SceneServerStarter.h"
#include "net/ServerHeartbeat.h"
#include "platform/log/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/net/NetworkObject.h"
#include "platform/net/Rpc.h"
#include "protocol/ClassRoom.h"
#include "protocol/Directory.h"
#include "scenes/WorldNetworking.h"
#include "tests/net-game/GameWorld.h"
#include "tests/net-game/ServerPort.h"

namespace kampus::test {
namespace {

// Runs a real room server and real game clients against a fake API, then checks what the server
// posted to it and what it answers about its callers. The API's routes record each form and may
// fail on purpose, while the clients log in with tokens that the fake account endpoints turn into
// ids and roles. Time passes only for the engines handed to stepUntil or stepFor, so each test
// steps the server together with its clients. A check that something does not happen therefore
// steps on for some seconds first.
constexpr const char* kRoom = "K-7x";
constexpr const char* kSecret = "rahasia-server";

// The forms one endpoint of the fake API received, and what it answers the n-th of them.
class Endpoint {
public:
    // The reply function gets the number of the request, counted from 1, so a test can fail the
    // first few and accept the rest.
    explicit Endpoint(std::function<FakeReply(int)> reply = ok) : reply_(std::move(reply)) {}
    static FakeReply ok(int) { return {200, R"({"result":"success","message":"ok"})"}; }
    // The route keeps a pointer to this endpoint, which must therefore stay in place for as long
    // as the fake server runs. The reply is made under the lock, so it must not call forms() or
    // count(), which take the same mutex.
    FakeRoute route() {
        return [this](const FakeForm& form) {
            std::lock_guard lock(mutex_);
            forms_.push_back(form);
            return reply_(int(forms_.size()));
        };
    }
    // Returns a copy, so a test can walk through the forms while the server goes on recording.
    std::vector<FakeForm> forms() const {
        std::lock_guard lock(mutex_);
        return forms_;
    }
    std::size_t count() const { return forms().size(); }

private:
    std::function<FakeReply(int)> reply_;
    mutable std::mutex mutex_;
    std::vector<FakeForm> forms_;
};

// A missing field reads as an empty string, so it cannot be told from one that was sent empty.
std::string field(const FakeForm& form, const std::string& name) {
    auto it = form.find(name);
    return it == form.end() ? "" : it->second;
}

// Accounts by login token: "tok-dosen" is lecturer 42, "tok-murid" student 43.
FakeReply userInfo(const FakeForm& form) {
    const std::string token = field(form, "token");
    if (token == "tok-dosen") return {200, R"({"result":"succes","nama_lengkap":"Bu Dosen","id":"42"})"};
    if (token == "tok-murid") return {200, R"({"result":"succes","nama_lengkap":"Ani Murid","id":"43"})"};
    return {200, R"({"result":"failed","message":"bad token"})"};
}
// Any token other than the lecturer's gets the student role; unlike the user info, this answer
// never refuses.
FakeReply userRole(const FakeForm& form) {
    const std::string token = field(form, "token");
    const char* role = token == "tok-dosen" ? protocol::kRoleLecturer : protocol::kRoleStudent;
    return {200, std::string(R"({"result":"success","role":")") + role + R"("})"};
}

// A server started like `kampus -batchmode -scene RuangKelas -port N -register API -room K-7x`, on a
// fake API that lists it for the room's lookup and records the room server's announcements and
// attendance reports.
class RoomServerWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerNetGameScenes(); }

    explicit RoomServerWorld(std::function<FakeReply(int)> attendanceReply = Endpoint::ok)
        : attendance(std::move(attendanceReply)), port(freeServerPort()), api(routes()) {
        // The API root and the secret are in place before a test can call startServer().
        useApiRoot(api.root());
        ::setenv("KAMPUS_SERVER_SECRET", kSecret, 1);
    }
    ~RoomServerWorld() override { ::unsetenv("KAMPUS_SERVER_SECRET"); }

    // Does not wait for or check that the server listens, which lets a test start one on a port
    // already taken.
    void startServer(int serverPort, const std::string& scene = ServerInfoManager::kClassRoomScene) {
        server = std::make_unique<SceneServer>(scene, serverPort,
                                               std::vector<std::string>{"-register", api.root(), "-room", kRoom});
    }
    // The server's engine comes first and is dereferenced, so startServer() must have been called.
    std::vector<Engine*> engines(const std::vector<GameClient*>& clients) {
        std::vector<Engine*> all{&server->engine()};
        for (auto* c : clients) all.push_back(&c->engine());
        return all;
    }
    // A join is complete when each client sees as many players as there are clients: with two
    // clients, each must see both. Names and roles may still be on their way then, so tests that
    // need them wait again.
    bool join(const std::vector<GameClient*>& clients, const std::string& scene = ServerInfoManager::kClassRoomScene) {
        for (auto* c : clients) c->enter(scene);
        return stepUntil(engines(clients), [&] {
            for (auto* c : clients)
                if (c->players().size() != clients.size()) return false;
            return true;
        }, kPatience);
    }
    // Only the name and the login token are filled in; the id the server reports has to come from
    // the user info answer.
    static Account account(const std::string& token, const std::string& name) { return {"", name, "", token}; }
    // Puts each report on one line, such as "K-7x join 42 Bu Dosen rahasia-server", so that one
    // comparison covers the fields, their number and their order.
    std::vector<std::string> reported() const {
        std::vector<std::string> lines;
        for (const auto& f : attendance.forms())
            lines.push_back(field(f, "room") + " " + field(f, "event") + " " + field(f, "user_id") + " " +
                            field(f, "name") + " " + field(f, "secret"));
        return lines;
    }

    // The order of these members matters. The API is built from routes() in the initialiser list,
    // which reads the port and points into both endpoints, so they come first. Destruction runs
    // the other way: the server stops before the API it posts to, and the API before the endpoints
    // its routes write into.
    Endpoint announcements, attendance;
    int port;
    FakeHttpServer api;
    std::unique_ptr<SceneServer> server;

private:
    // Runs while the fixture is still being constructed, so it may use only the members declared
    // before the API. The two address texts are captured by value because the routes outlive this
    // call.
    std::map<std::string, FakeRoute> routes() {
        const std::string listing =
            R"({"result":"success","ip":"127.0.0.1","port":")" + std::to_string(port) + R"("})";
        const std::string list = R"({"result":"success","address_list":[{"ip":"127.0.0.1","port":")" +
                                 std::to_string(port) + R"("}]})";
        return {{protocol::kGetClassRoomAddrUrl, [listing](const FakeForm&) { return FakeReply{200, listing}; }},
                {protocol::kGetServerAddrUrl, [list](const FakeForm&) { return FakeReply{200, list}; }},
                {protocol::kRegisterRoomServerUrl, announcements.route()},
                {protocol::kRoomAttendanceUrl, attendance.route()},
                {"getuserinfo.php", userInfo},
                {"getuserrole.php", userRole},
                {protocol::kCheckFullNameUrl,
                 [](const FakeForm&) { return FakeReply{200, R"({"result":"success","taken":"0"})"}; }}};
    }
};

// --- registration ----------------------------------------------------------------------------------

TEST_F(RoomServerWorld, AServerThatCannotListenNeverAnnouncesItsRoom) {
    // Keeps the port occupied for the whole test. The log capture starts after it, so the message
    // found below is not from this server's start.
    SceneServer holder("Loby", port);  // takes the port first
    Log::Capture log;
    startServer(port);
    EXPECT_EQ(server->engine().FindObjectOfType<SceneServerStarter>()->heartbeat(), nullptr);
    // Announcements come about 5 seconds apart, so 12 seconds would have shown more than one.
    stepFor({&server->engine()}, 12);
    EXPECT_EQ(announcements.count(), 0u);
    EXPECT_EQ(api.requests(protocol::kRegisterServerUrl), 0);
    EXPECT_TRUE(log.contains("could not listen"));
}

TEST_F(RoomServerWorld, TheRoomIsAnnouncedOnceListeningThenEveryFewSecondsWithItsPlayers) {
    startServer(port);
    ASSERT_TRUE(server->manager().server().started());
    ASSERT_TRUE(stepUntil({&server->engine()}, [&] { return announcements.count() >= 1; }, kPatience));
    const FakeForm first = announcements.forms().front();
    // The whole form is compared, so an extra field would fail as well as a wrong one.
    EXPECT_EQ(first, (FakeForm{{"room", kRoom},
                               {"ip", "127.0.0.1"},
                               {"port", std::to_string(port)},
                               {"players", "0"},
                               {"secret", kSecret}}));
    EXPECT_EQ(api.requests(protocol::kRegisterServerUrl), 0) << "a room server does not list itself as a scene";

    // The heartbeat repeats on the engine clock, well within the directory's expiry.
    const double firstAt = server->engine().time().unscaledTime;
    ASSERT_TRUE(stepUntil({&server->engine()}, [&] { return announcements.count() >= 3; }, kPatience));
    // From the first announcement to the third there are two intervals, so 9.5 seconds means about
    // 5 each with a little slack. The upper bound keeps their average below the directory's
    // timeout.
    EXPECT_GE(server->engine().time().unscaledTime - firstAt, 9.5);
    EXPECT_LT(server->engine().time().unscaledTime - firstAt, 2.0 * protocol::kServerHeartbeatTimeoutSeconds);

    GameClient a, b;
    a.asGuest("Tamu Satu");
    b.asGuest("Tamu Dua");
    ASSERT_TRUE(join({&a, &b}));
    // The new count is seen only once an announcement carrying it has arrived, so the test waits
    // for the latest form instead of checking it at once.
    ASSERT_TRUE(stepUntil(engines({&a, &b}), [&] {
        return field(announcements.forms().back(), "players") == "2";
    }, kPatience));
    b.manager()->client().StopConnection();
    ASSERT_TRUE(stepUntil(engines({&a, &b}), [&] {
        return field(announcements.forms().back(), "players") == "1";
    }, kPatience));
}

// --- attendance --------------------------------------------------------------------------------------

TEST_F(RoomServerWorld, AccountHoldersAreReportedOnJoinAndOnDisconnectGuestsNever) {
    startServer(port);
    GameClient lecturer, guest;
    lecturer.asAccount(account("tok-dosen", "Bu Dosen"));
    guest.asGuest("Tamu");
    ASSERT_TRUE(join({&lecturer, &guest}));
    const auto all = engines({&lecturer, &guest});
    ASSERT_TRUE(stepUntil(all, [&] { return attendance.count() >= 1; }, kPatience));
    // The lecturer's report has arrived; these seconds give a report about the guest, or a second
    // one about the lecturer, time to show up.
    stepFor(all, 3);
    EXPECT_EQ(reported(), (std::vector<std::string>{std::string(kRoom) + " join 42 Bu Dosen " + kSecret}));

    guest.manager()->client().StopConnection();
    stepFor(all, 3);
    EXPECT_EQ(attendance.count(), 1u) << "a guest's leave is not reported either";

    // The connection ends without a goodbye from the game: the server's disconnect is the leave.
    lecturer.manager()->client().StopConnection();
    ASSERT_TRUE(stepUntil(all, [&] { return attendance.count() >= 2; }, kPatience));
    stepFor(all, 3);
    EXPECT_EQ(reported(), (std::vector<std::string>{std::string(kRoom) + " join 42 Bu Dosen " + kSecret,
                                                    std::string(kRoom) + " leave 42 Bu Dosen " + kSecret}));
    auto* reports = server->engine().FindObjectOfType<SceneServerStarter>()->attendance();
    ASSERT_NE(reports, nullptr);
    // Both the join and the leave were accepted and nothing is left in the queue.
    EXPECT_EQ(reports->delivered(), 2);
    EXPECT_EQ(reports->pending(), 0u);
}

TEST_F(RoomServerWorld, EachAccountHolderIsReportedOnceUnderItsOwnId) {
    startServer(port);
    GameClient lecturer, student;
    lecturer.asAccount(account("tok-dosen", "Bu Dosen"));
    student.asAccount(account("tok-murid", "Ani Murid"));
    ASSERT_TRUE(join({&lecturer, &student}));
    const auto all = engines({&lecturer, &student});
    ASSERT_TRUE(stepUntil(all, [&] { return attendance.count() >= 2; }, kPatience));
    stepFor(all, 5);
    auto lines = reported();
    // Which of the two joins is reported first is not fixed, so the lines are sorted before they
    // are compared.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{std::string(kRoom) + " join 42 Bu Dosen " + kSecret,
                                               std::string(kRoom) + " join 43 Ani Murid " + kSecret}));
}

// One pattern of answers and its outcome. The tries are one more than the failures but stop at 3:
// two failures give 3 tries and a delivery, 99 give 3 tries and a drop.
struct RetryCase {
    const char* what;
    int failures;       // answers that fail before the API accepts
    bool http;          // failing with an HTTP error (else with a refusal)
    std::size_t tries;  // requests the one join report makes
    int delivered, dropped;
};

// Hands the base fixture a reply function built from the test's parameter. The parameter is read
// when a request arrives, not when the fixture is constructed.
class AttendanceRetryTest : public RoomServerWorld, public ::testing::WithParamInterface<RetryCase> {
protected:
    AttendanceRetryTest()
        : RoomServerWorld([](int n) {
              if (n > GetParam().failures) return Endpoint::ok(n);
              return GetParam().http ? FakeReply{503, "busy"} : FakeReply{200, R"({"result":"failed","message":"no"})"};
          }) {}
};

TEST_P(AttendanceRetryTest, AFailedReportIsTriedAgainAFewTimesThenLogged) {
    startServer(port);
    Log::Capture log;
    GameClient lecturer;
    lecturer.asAccount(account("tok-dosen", "Bu Dosen"));
    ASSERT_TRUE(join({&lecturer}));
    auto* reports = server->engine().FindObjectOfType<SceneServerStarter>()->attendance();
    ASSERT_NE(reports, nullptr);
    const auto all = engines({&lecturer});
    // Either outcome ends the wait, so a wrong one fails at the counts below instead of running
    // out the time.
    ASSERT_TRUE(stepUntil(all, [&] { return reports->delivered() + reports->dropped() == 1; }, kPatience));
    // Three more retry delays would reveal a further try, which makes the number of tries below
    // final.
    stepFor(all, 3 * reports->retryDelay);
    EXPECT_EQ(attendance.count(), GetParam().tries);
    EXPECT_EQ(reports->delivered(), GetParam().delivered);
    EXPECT_EQ(reports->dropped(), GetParam().dropped);
    // Checked both ways: the message must be there when the report was dropped and absent when it
    // was delivered.
    EXPECT_EQ(log.contains("lost a join of Bu Dosen (user 42) after 3 tries"), GetParam().dropped == 1);
    EXPECT_FALSE(log.contains(kSecret)) << "the secret is never logged";
}

// The last argument turns each row's label into part of the test name. GoogleTest does not allow
// spaces there, hence the labels written as one word.
INSTANTIATE_TEST_SUITE_P(Answers, AttendanceRetryTest,
                         ::testing::Values(RetryCase{"AcceptedAtOnce", 0, true, 1, 1, 0},
                                           RetryCase{"HttpErrorThenAccepted", 2, true, 3, 1, 0},
                                           RetryCase{"RefusedThenAccepted", 1, false, 2, 1, 0},
                                           RetryCase{"AlwaysFailing", 99, true, 3, 0, 1},
                                           RetryCase{"AlwaysRefused", 99, false, 3, 0, 1}),
                         [](const auto& info) { return std::string(info.param.what); });

class FlakyAttendanceTest : public RoomServerWorld {
protected:
    // The API fails the first two reports.
    FlakyAttendanceTest() : RoomServerWorld([](int n) { return n <= 2 ? FakeReply{503, "busy"} : Endpoint::ok(n); }) {}
};

// Requests 1 and 2 fail and 3 is accepted, all for the join, so the leave can only be request 4.
// Were the leave sent while the join waited, it would appear earlier in the list.
TEST_F(FlakyAttendanceTest, AReportStillBeingTriedHoldsBackTheNextSoTheLeaveFollowsItsJoin) {
    startServer(port);
    GameClient lecturer;
    lecturer.asAccount(account("tok-dosen", "Bu Dosen"));
    ASSERT_TRUE(join({&lecturer}));
    const auto all = engines({&lecturer});
    ASSERT_TRUE(stepUntil(all, [&] { return attendance.count() >= 1; }, kPatience));
    lecturer.manager()->client().StopConnection();  // while the join waits for its second try
    ASSERT_TRUE(stepUntil(all, [&] { return attendance.count() >= 4; }, kPatience));
    // Leaves time for a repeated leave, which would make the list longer than four.
    stepFor(all, 5);
    std::vector<std::string> events;
    for (const auto& f : attendance.forms()) events.push_back(field(f, "event"));
    EXPECT_EQ(events, (std::vector<std::string>{"join", "join", "join", "leave"}));
}

// --- the caller's role -------------------------------------------------------------------------------

TEST_F(RoomServerWorld, OnlyTheServerHeldRoleAndTheCallersOwnPlayerCount) {
    startServer(port);
    GameClient lecturer, student;
    lecturer.asAccount(account("tok-dosen", "Bu Dosen"));
    student.asAccount(account("tok-murid", "Ani Murid"));
    ASSERT_TRUE(join({&lecturer, &student}));
    const auto all = engines({&lecturer, &student});
    PlayerStat* lecturerOnServer = server->playerOf(lecturer.connectionId());
    PlayerStat* studentOnServer = server->playerOf(student.connectionId());
    ASSERT_TRUE(lecturerOnServer && studentOnServer);
    // join() waits only for the players to appear. Their roles reach the server's records
    // separately, so the questions below must wait for them.
    ASSERT_TRUE(stepUntil(all, [&] {
        return lecturerOnServer->_playerRole.value() == protocol::kRoleLecturer &&
               studentOnServer->_playerRole.value() == protocol::kRoleStudent;
    }, kPatience));
    // What the student's own client believes of itself does not count.
    student.own()->_playerRoleClient = protocol::kRoleLecturer;

    const net::ServerManager& s = server->manager().server();
    const int L = lecturer.connectionId(), M = student.connectionId();
    // The bodies are taken from the server's own players, since the helpers compare against the
    // server's records.
    const net::NetworkObject* lecturerBody = lecturerOnServer->networkObject();
    const net::NetworkObject* studentBody = studentOnServer->networkObject();
    EXPECT_EQ(PlayerOfConnection(s, L), lecturerOnServer);
    EXPECT_TRUE(IsLecturerConnection(s, L));
    EXPECT_FALSE(IsLecturerConnection(s, M));
    EXPECT_FALSE(IsLecturerConnection(s, net::kNoConnection));
    EXPECT_FALSE(IsLecturerConnection(s, L + M + 100)) << "no such connection";
    EXPECT_TRUE(IsPlayerOfConnection(s, L, lecturerBody));
    EXPECT_TRUE(IsPlayerOfConnection(s, M, studentBody));
    EXPECT_FALSE(IsPlayerOfConnection(s, M, lecturerBody)) << "a student naming the lecturer's player";
    EXPECT_FALSE(IsPlayerOfConnection(s, L, studentBody));
    EXPECT_FALSE(IsPlayerOfConnection(s, L, nullptr));
    // No connection and no body must not match each other just because both are nothing.
    EXPECT_FALSE(IsPlayerOfConnection(s, net::kNoConnection, nullptr));

    // Outside a server call there is no caller.
    EXPECT_FALSE(CallerIsLecturer(*lecturerOnServer));

    // A lecturer who leaves is nobody's lecturer any more.
    lecturer.manager()->client().StopConnection();
    // From here on only the connection id is used, not the lecturer's player pointer taken before
    // the disconnect.
    ASSERT_TRUE(stepUntil(all, [&] { return s.clientCount() == 1; }, kPatience));
    EXPECT_FALSE(IsLecturerConnection(s, L));
}

// A lecturer-only server call as the class room's components declare one: it records what the
// helpers answered for each call it received.
class Lectern : public net::NetworkBehaviour {
public:
    // Ownership is not required because clients call this on the podium, an object that belongs to
    // none of them. The call thus arrives from anyone, and the handler has to find out who sent
    // it.
    net::ServerRpc<net::ObjectRef> Claim{this, &Lectern::OnClaim, net::RequireOwnership::No};
    struct Answer {
        int caller;
        bool lecturer, ownPlayer;
    };
    std::vector<Answer> answers;

private:
    // The helpers are asked inside the handler because the caller is known only while the call
    // runs; asked later, they would find none.
    void OnClaim(net::ObjectRef player) {
        answers.push_back({CallerId(), CallerIsLecturer(*this), IsCallersOwnPlayer(*this, player)});
    }
};

// A scene name of its own lets the podium be added without touching the registered class room
// scene.
constexpr const char* kLecternScene = "RuangKelas Podium";

// Adds a scene with the Lectern in it to the room server world.
class LecternCallTest : public RoomServerWorld {
protected:
    // Hides the base fixture's function of the same name, so the usual scenes have to be
    // registered here as well.
    static void SetUpTestSuite() {
        registerNetGameScenes();
        // The server and each client build the scene with this same function, so each has its own
        // podium on which a call can be sent or received.
        SceneRegistry::add(kLecternScene, [](Engine& e) {
            scenes::MakeWorldGround(e, 30, {0.5f, 0.5f, 0.5f, 1});
            scenes::BuildWorldNetworking(e);
            auto& podium = e.CreateObject("Podium");
            podium.AddComponent<net::NetworkObject>();
            podium.AddComponent<Lectern>();
        });
    }
    // Takes the reference from the client's own copy of the player, as a real client would, and
    // that may be someone else's player. The player must already exist there, because the result
    // is not checked for null.
    static net::ObjectRef bodyOf(GameClient& client, int connectionId) {
        return net::ObjectRef(*client.playerOf(connectionId)->networkObject());
    }
};

TEST_F(LecternCallTest, InsideAServerCallTheCallerIsTheSendingConnection) {
    startServer(port, kLecternScene);
    GameClient lecturer, student;
    lecturer.asAccount(account("tok-dosen", "Bu Dosen"));
    student.asAccount(account("tok-murid", "Ani Murid"));
    ASSERT_TRUE(join({&lecturer, &student}, kLecternScene));
    const auto all = engines({&lecturer, &student});
    ASSERT_TRUE(stepUntil(all, [&] {
        auto* l = server->playerOf(lecturer.connectionId());
        auto* m = server->playerOf(student.connectionId());
        return l && m && l->_playerRole.value() == protocol::kRoleLecturer &&
               m->_playerRole.value() == protocol::kRoleStudent;
    }, kPatience));
    const int L = lecturer.connectionId(), M = student.connectionId();
    // Calls are sent from the clients' podiums, but their answers are recorded on the server's, so
    // only this one is read.
    auto* onServer = server->engine().FindObjectOfType<Lectern>();
    ASSERT_NE(onServer, nullptr);

    lecturer.engine().FindObjectOfType<Lectern>()->Claim(bodyOf(lecturer, L));
    // Each call is awaited before the next is sent. Calls from two connections have no fixed order
    // between them, and the checks below rely on the index.
    ASSERT_TRUE(stepUntil(all, [&] { return onServer->answers.size() == 1; }, kPatience));
    student.own()->_playerRoleClient = protocol::kRoleLecturer;  // a client's own belief counts for nothing
    student.engine().FindObjectOfType<Lectern>()->Claim(bodyOf(student, M));
    ASSERT_TRUE(stepUntil(all, [&] { return onServer->answers.size() == 2; }, kPatience));
    student.engine().FindObjectOfType<Lectern>()->Claim(bodyOf(student, L));  // naming the lecturer's player
    ASSERT_TRUE(stepUntil(all, [&] { return onServer->answers.size() == 3; }, kPatience));
    lecturer.engine().FindObjectOfType<Lectern>()->Claim(bodyOf(lecturer, M));
    ASSERT_TRUE(stepUntil(all, [&] { return onServer->answers.size() == 4; }, kPatience));

    // The four calls cover each pairing of caller and named player: lecturer and student naming
    // themselves, then each naming the other. The role depends on the caller alone, while
    // ownPlayer also depends on the player named.
    const auto& a = onServer->answers;
    EXPECT_EQ(a[0].caller, L);
    EXPECT_TRUE(a[0].lecturer && a[0].ownPlayer);
    EXPECT_EQ(a[1].caller, M);
    EXPECT_FALSE(a[1].lecturer);
    EXPECT_TRUE(a[1].ownPlayer);
    EXPECT_EQ(a[2].caller, M);
    EXPECT_FALSE(a[2].lecturer || a[2].ownPlayer) << "a spoofed player is nobody's own";
    EXPECT_EQ(a[3].caller, L);
    EXPECT_TRUE(a[3].lecturer);
    EXPECT_FALSE(a[3].ownPlayer);
}

}  // namespace
}  // namespace kampus::test
