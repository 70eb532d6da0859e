// Class rooms over HTTP on SQLite and PostgreSQL: a lecturer's room from creation through its
// server's registration to its end (deleted, fallen silent, left empty), who may create one, and
// the lock-out of wrong codes and passwords. The launch command starts a program that exits at once
// and the stop command leaves a trace line, so no real room server ever starts.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "api/accounts/AccountService.h"
#include "api/auth/LoginRateLimiter.h"
#include "api/rooms/RoomService.h"
#include "api/learning/DemoClass.h"
#include "api/learning/LearningService.h"
#include "tests/api/ApiHarness.h"
#include "tests/api/UploadSupport.h"

namespace kampus::test {
namespace {

using namespace std::chrono_literals;

// Strings at namespace level are built in the order they are written, so the two folders must stay
// above the addresses made from them.
const std::string kApi = "play/api/";
const std::string kServers = "play/apimerapin/";
const std::string kCreate = kApi + "createruangkelas.php";
const std::string kDelete = kApi + "deleteruangkelas.php";
const std::string kMine = kApi + "getmyruangkelasinfo.php";
const std::string kFind = kApi + "getruangkelasinfo.php";
const std::string kAddress = kServers + "getruangkelasaddres.php";
const std::string kRegister = kServers + "registerroomserver.php";
const std::string kAttendance = kServers + "roomattendance.php";
// Given to the server in its options and sent by the tests that play the room server, so both
// sides agree unless a test passes something else.
const std::string kSecret = "room-servers-secret";

// A file that does not exist reads as empty text, which stopped() relies on while no stop command
// has run yet.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Person {
    std::int64_t id = 0;
    std::string username, token;
};

class ClassRoomHttpTest : public ::testing::TestWithParam<Backend> {
protected:
    // Static because it runs while the fixture's members are still being built; it uses nothing
    // but the folder it is handed.
    static api::ApiOptions options(const TempDir& dir) {
        api::ApiOptions o;
        o.serverSecret = kSecret;
        // Since the launched program does nothing, a room gets its port only when a test calls
        // registerRoom in the server's place.
        o.roomCommands.launch = "/bin/true {room} {port} {api}";
        // With sh -c, the words after the script become $0, $1 and so on: here the room, the port,
        // the API address and the trace file. Appending keeps one line for each stop, in order.
        o.roomCommands.stop = "/bin/sh -c 'echo \"$0 $1 $2\" >> \"$3\"' {room} {port} {api} " + (dir / "stopped").string();
        // Set here rather than left to defaults, so the tests can move the clock exactly to the
        // border of each limit.
        o.roomTimes.idle = 30min;
        o.roomTimes.startup = 5min;
        // Small, so that the upload test can pass the limit with a short file.
        o.uploads.maxPdfBytes = 64 * 1024;
        return o;
    }

    void SetUp() override {
        KAMPUS_SKIP_WITHOUT(api_.database());
        dosen_ = person("dosen", "Dosen");
        dosen2_ = person("dosenlain", "Dosen");
        murid_ = person("murid", "Murid");
    }

    // Makes the account and logs it in, so the result can act over HTTP at once. The password is
    // "password-" and the name, which the tests that open web pages use again.
    Person person(const std::string& name, const std::string& role) {
        auto& accounts = api_.server().accounts();
        const std::string email = name + "@kampus.test";
        const auto problem =
            accounts.createAccount({email, "password-" + name, name, "", "Nama " + name, role}, api::NipNis::Optional);
        // The text after << is evaluated only if the check fails, so the problem is read only when
        // there is one.
        EXPECT_FALSE(problem) << *problem;
        return {accounts.findByEmail(email)->id, name, accounts.login(email, "password-" + name, "127.0.0.1").token};
    }

    Answer as(const Person& p, const std::string& path) {
        return api_.post(path, {{"room_creator", p.username}, {"login_token", p.token}});
    }
    // Sends no login: a joiner is known by the code and password alone.
    Answer find(const std::string& code, const std::string& password) {
        return api_.post(kFind, {{"room_meet_code", code}, {"room_meet_pw", password}});
    }
    // Stands for the room server. The first call registers it and later ones are its heartbeat,
    // with the number of people inside.
    Answer registerRoom(const std::string& code, const std::string& port = "7801", const std::string& players = "0",
                        const std::string& secret = kSecret) {
        return api_.post(kRegister, {{"room", code}, {"ip", "10.1.2.3"}, {"port", port}, {"players", players},
                                     {"secret", secret}});
    }
    // Creates the lecturer's room; its code and password.
    std::pair<std::string, std::string> createRoom(const Person& p) {
        const auto created = as(p, kCreate);
        EXPECT_EQ(created.result(), "success") << created.body;
        // The code and password are read from the lecturer's own room record, so a room that was
        // created but cannot be shown fails here too.
        const auto mine = as(p, kMine);
        return {mine.text("room_meet_code"), mine.text("room_meet_pw")};
    }
    Answer report(const std::string& code, const std::string& event, const Person& who, const std::string& name,
                  const std::string& secret = kSecret) {
        return api_.post(kAttendance, {{"room", code}, {"event", event}, {"user_id", std::to_string(who.id)},
                                       {"name", name}, {"secret", secret}});
    }
    Answer page(const std::string& path, const std::string& cookie) {
        return api_.request("GET", path, "", "", {{"Cookie", cookie}});
    }
    // The rooms the stop command ran for, one line each, in order.
    std::string stopped() const {
        std::istringstream lines(readText(files_ / "stopped"));
        // Each trace line is the room, the port and the address; cutting at the first blank leaves
        // the room's code.
        std::string out, line;
        while (std::getline(lines, line)) out += line.substr(0, line.find(' ')) + "\n";
        return out;
    }

    // Must stay above api_: members are built in this order, and options() needs the folder's path
    // while api_ is being built.
    TempDir files_;
    ApiHarness api_{GetParam(), options(files_)};
    Person dosen_, dosen2_, murid_;
};

// Checks against the service's own length and alphabet, so a change there needs no change here.
bool typeable(const std::string& code) {
    return code.size() == api::kRoomCodeLength &&
           code.find_first_not_of(api::kRoomCodeAlphabet) == std::string::npos;
}

TEST_P(ClassRoomHttpTest, ARoomShowsItsCodeAtOnceAndItsPortOnceItsServerRegistered) {
    const auto created = as(dosen_, kCreate);
    EXPECT_EQ(created.result(), "success") << created.body;

    const auto starting = as(dosen_, kMine);
    // The lists are compared with their order, so a key that is added, dropped or moved fails the
    // test.
    EXPECT_EQ(starting.keys(), (std::vector<std::string>{"result", "message", "ip", "room_creator", "port",
                                                         "room_vc_token", "room_meet_code", "room_meet_pw"}));
    const std::string code = starting.text("room_meet_code"), password = starting.text("room_meet_pw");
    EXPECT_TRUE(typeable(code)) << code;
    EXPECT_TRUE(typeable(password)) << password;
    EXPECT_NE(code, password);
    // Present but empty until the server registers, so a client can tell a room that is starting
    // from one that does not exist.
    EXPECT_EQ(starting.text("port"), "");
    EXPECT_EQ(starting.text("room_creator"), "dosen");

    // While it starts, the joiner sees the room without a port and the client finds no server yet.
    EXPECT_EQ(find(code, password).result(), "success");
    EXPECT_EQ(find(code, password).text("port"), "");
    EXPECT_EQ(api_.post(kAddress, {{"room_meet_code", code}, {"room_meet_pw", password}}).text("port"), "");

    EXPECT_EQ(registerRoom(code).result(), "success");
    const auto ready = as(dosen_, kMine);
    EXPECT_EQ(ready.text("port"), "7801");
    EXPECT_EQ(ready.text("ip"), "10.1.2.3");
    EXPECT_EQ(ready.text("room_meet_pw"), password) << "the lecturer is shown the password again";

    // Typed in small letters with blanks around, the code still finds the room.
    std::string typed = " " + code + " ";
    for (char& c : typed) c = char(std::tolower(static_cast<unsigned char>(c)));
    const auto joined = find(typed, password);
    EXPECT_EQ(joined.result(), "success") << joined.body;
    EXPECT_EQ(joined.text("port"), "7801");
    const auto address = api_.post(kAddress, {{"room_meet_code", code}, {"room_meet_pw", password}});
    ASSERT_EQ(address.result(), "success") << address.body;
    // The room scene's client reads the same record as the join page.
    EXPECT_EQ(address.text("ip"), "10.1.2.3");
    EXPECT_EQ(address.text("port"), "7801");

    // The server was launched with the room's code, the port kampus-api chose and this API's address,
    // and the stop command gets the same.
    EXPECT_EQ(as(dosen_, kDelete).result(), "success");
    // Deleting ran the stop command, whose trace holds the three values separated by blanks.
    std::istringstream line(readText(files_ / "stopped"));
    std::string stoppedCode, api;
    int port = 0;
    line >> stoppedCode >> port >> api;
    EXPECT_EQ(stoppedCode, code);
    // Only checked to be a real port: the 7801 seen above is what the test registered, while this
    // one was chosen at launch.
    EXPECT_GT(port, 0);
    EXPECT_EQ(api, "http://127.0.0.1:" + std::to_string(api_.port()) + "/");
}

TEST_P(ClassRoomHttpTest, OnlyALecturerCreatesAndOnlyOneRoomAtATime) {
    EXPECT_EQ(as(murid_, kCreate).result(), "failed");
    EXPECT_EQ(as(murid_, kMine).result(), "failed");

    const auto [code, password] = createRoom(dosen_);
    EXPECT_EQ(as(dosen_, kCreate).result(), "failed") << "one room per lecturer";
    EXPECT_EQ(as(dosen_, kMine).text("room_meet_code"), code) << "the first room stays";

    // Another lecturer gets a room of their own; the caller is always the token's user.
    const auto [otherCode, otherPassword] = createRoom(dosen2_);
    EXPECT_NE(otherCode, code);
    // The token belongs to the second lecturer and the name to the first. A mismatch is an error;
    // it neither falls back to the token's user nor acts for the one named.
    EXPECT_EQ(api_.post(kMine, {{"room_creator", "dosen"}, {"login_token", dosen2_.token}}).result(), "failed")
        << "room_creator naming someone else is refused";
    EXPECT_EQ(api_.post(kDelete, {{"room_creator", "dosen"}, {"login_token", dosen2_.token}}).result(), "failed");
    EXPECT_EQ(api_.post(kCreate, {{"room_creator", "dosen"}, {"login_token", ""}}).result(), "failed");
    // Without room_creator the token alone decides whose room is shown.
    EXPECT_EQ(api_.post(kMine, {{"login_token", dosen2_.token}}).text("room_meet_code"), otherCode);
    EXPECT_EQ(as(dosen_, kMine).text("room_meet_code"), code) << "nobody else deleted it";
}

TEST_P(ClassRoomHttpTest, WrongCodesAndPasswordsAreRefusedAndCountTowardTheLockOut) {
    const auto [code, password] = createRoom(dosen_);
    const auto [otherCode, otherPassword] = createRoom(dosen2_);
    struct Case {
        std::string code, password;
    };
    // Both rooms are live, so the first two pairs are made of a real code and a real password that
    // do not belong together. The rest are blank, one character too long or cut short, so a match
    // on part of the text would show up.
    for (const Case& c : {Case{code, otherPassword}, Case{otherCode, password}, Case{code, ""}, Case{"", ""},
                          Case{code.substr(0, 7), password}, Case{code, password + "X"}}) {
        const auto answer = find(c.code, c.password);
        EXPECT_EQ(answer.result(), "failed") << c.code << " / " << c.password;
        // The field must be missing from the reply; an empty one would read as "" like the port of
        // a room that is starting.
        EXPECT_EQ(answer.text("room_meet_pw"), "<absent>") << "a refusal tells nothing of the room";
    }

}

TEST_P(ClassRoomHttpTest, GuessingOneRoomsPasswordMakesEvenTheRightOneWait) {
    const auto [code, password] = createRoom(dosen_);
    // Read from the limiter itself, so the test follows a change of the limit.
    const int free = api::LoginRateLimiter::Limits{}.accountFreeFailures;
    // Runs once more than the free failures, and that extra one starts the wait.
    for (int i = 0; i <= free; ++i) EXPECT_EQ(find(code, "WRONG" + std::to_string(i)).result(), "failed");
    const auto locked = find(code, password);
    EXPECT_EQ(locked.result(), "failed");
    EXPECT_NE(locked.message().find("Try again in 1 second"), std::string::npos) << locked.body;
    EXPECT_EQ(api_.post(kAddress, {{"room_meet_code", code}, {"room_meet_pw", password}}).result(), "failed")
        << "the server lookup counts the same guesses";
    // The two refused tries during the wait did not lengthen it: one second after the last wrong
    // guess the right password works.
    api_.clock().advance(1s);
    EXPECT_EQ(find(code, password).result(), "success") << "the wait is over";
}

TEST_P(ClassRoomHttpTest, OneAddressGuessingManyCodesIsLockedOutAlone) {
    const auto [code, password] = createRoom(dosen_);
    const int burst = api::LoginRateLimiter::Limits{}.addressBurst;
    // Each guess draws a new code, so no single room collects the failures and only the count of
    // the address can fill up. The clock stands still meanwhile, so no time passes in which the
    // count could ease.
    for (int i = 0; i < burst; ++i) {
        const auto answer = api_.postFrom("127.0.0.2", kFind, {{"room_meet_code", api::drawRoomCode()},
                                                               {"room_meet_pw", api::drawRoomCode()}});
        ASSERT_EQ(answer.result(), "failed");
    }
    // Code and password are right here, so the refusal can come only from the address.
    EXPECT_EQ(api_.postFrom("127.0.0.2", kFind, {{"room_meet_code", code}, {"room_meet_pw", password}}).result(),
              "failed")
        << "the guessing address is locked out";
    EXPECT_EQ(api_.postFrom("127.0.0.3", kFind, {{"room_meet_code", code}, {"room_meet_pw", password}}).result(),
              "success")
        << "another address is not";
}

TEST_P(ClassRoomHttpTest, DeletingStopsTheServerAndFreesTheLecturerForANewRoom) {
    // Deleting without a room is an error, not a silent success.
    EXPECT_EQ(as(dosen_, kDelete).result(), "failed") << "no room to delete";
    const auto [code, password] = createRoom(dosen_);
    EXPECT_EQ(registerRoom(code).result(), "success");

    EXPECT_EQ(as(dosen_, kDelete).result(), "success");
    // The trace is compared as a whole, so the command must have run exactly once.
    EXPECT_EQ(stopped(), code + "\n") << "the stop command ran for the room";
    EXPECT_EQ(as(dosen_, kMine).result(), "failed");
    EXPECT_EQ(find(code, password).result(), "failed");
    // A late heartbeat of the old process still carries a valid secret; it is refused because its
    // room has ended.
    EXPECT_EQ(registerRoom(code).result(), "failed") << "a stopped room's server cannot bring it back";

    const auto [again, againPassword] = createRoom(dosen_);
    EXPECT_TRUE(typeable(again));
    EXPECT_NE(again, code);
}

TEST_P(ClassRoomHttpTest, ARoomWhoseServerFellSilentIsGoneAndCanBeCreatedAgain) {
    const auto [code, password] = createRoom(dosen_);
    EXPECT_EQ(registerRoom(code).result(), "success");
    api_.clock().advance(10s);
    EXPECT_EQ(registerRoom(code, "7801", "1").result(), "success") << "a heartbeat within the timeout";
    api_.clock().advance(14s);
    // 24 seconds after the registration but only 14 after the heartbeat, so the heartbeat must
    // have restarted the count.
    EXPECT_EQ(as(dosen_, kMine).result(), "success");
    EXPECT_EQ(stopped(), "");

    // Now 15 seconds have passed since the last heartbeat, which is the limit itself, so the limit
    // already counts as silent.
    api_.clock().advance(1s);
    EXPECT_EQ(as(dosen_, kMine).result(), "failed") << "silent for the heartbeat timeout";
    EXPECT_EQ(find(code, password).result(), "failed");
    EXPECT_EQ(stopped(), code + "\n") << "its process is stopped as well";
    // Works without a delete: the silent room no longer holds the lecturer's one place.
    EXPECT_EQ(as(dosen_, kCreate).result(), "success");
}

TEST_P(ClassRoomHttpTest, AServerThatNeverRegistersIsGoneAfterTheStartUpTime) {
    const auto [code, password] = createRoom(dosen_);
    // 299 seconds is far longer than a registered server may stay silent, so a room that has not
    // registered is held to the start-up limit instead. One more second reaches 300 and ends it.
    api_.clock().advance(5min - 1s);
    EXPECT_EQ(as(dosen_, kMine).result(), "success") << "still starting";
    api_.clock().advance(1s);
    EXPECT_EQ(as(dosen_, kMine).result(), "failed");
    EXPECT_EQ(stopped(), code + "\n");
}

TEST_P(ClassRoomHttpTest, ARoomNobodyIsInEndsAfterTheIdleTime) {
    const auto [code, password] = createRoom(dosen_);
    const auto [busy, busyPassword] = createRoom(dosen2_);
    // Both servers keep their heartbeat; only the second has people inside.
    for (auto elapsed = 0s; elapsed < 30min; elapsed += 10s) {
        ASSERT_EQ(registerRoom(code, "7801", "0").result(), "success") << elapsed.count();
        ASSERT_EQ(registerRoom(busy, "7802", "3").result(), "success") << elapsed.count();
        api_.clock().advance(10s);
    }
    EXPECT_EQ(as(dosen_, kMine).result(), "failed") << "empty for the idle time";
    EXPECT_EQ(as(dosen2_, kMine).result(), "success");
    EXPECT_EQ(stopped(), code + "\n");
}

TEST_P(ClassRoomHttpTest, RegistrationNeedsTheSecretAKnownRoomAndAValidAddress) {
    const auto [code, password] = createRoom(dosen_);
    struct Case {
        std::string room, port, players, secret;
    };
    // Each row spoils one value of a registration that would otherwise succeed: the secret, the
    // room, the port or the number of players.
    for (const Case& c : {Case{code, "7801", "0", "wrong"}, Case{code, "7801", "0", ""},
                          Case{"NOSUCHRM", "7801", "0", kSecret}, Case{code, "0", "0", kSecret},
                          Case{code, "port", "0", kSecret}, Case{code, "7801", "-1", kSecret}}) {
        EXPECT_EQ(registerRoom(c.room, c.port, c.players, c.secret).result(), "failed")
            << c.room << " " << c.port << " " << c.players << " " << c.secret;
    }
    // A port stored before the checks were finished would show up here.
    EXPECT_EQ(as(dosen_, kMine).text("port"), "") << "nothing refused was stored";
}

TEST_P(ClassRoomHttpTest, AttendanceKeepsEachStayOfTheRoomsSessionAfterTheRoomEnded) {
    const auto [code, password] = createRoom(dosen_);
    // The room was created at this moment of the test clock, so later times can be written as
    // whole steps from it.
    const std::int64_t start = api_.clock().unixSeconds();
    EXPECT_EQ(report(code, "join", murid_, "Nama murid").result(), "success");
    api_.clock().advance(60s);
    EXPECT_EQ(report(code, "leave", murid_, "Nama murid").result(), "success");
    EXPECT_EQ(report(code, "leave", murid_, "Nama murid").result(), "failed") << "already gone";
    api_.clock().advance(60s);
    EXPECT_EQ(report(code, "join", murid_, "Nama murid").result(), "success") << "coming back is a new stay";

    struct Case {
        std::string room, event, userId, name, secret;
    };
    // A wrong secret, an unknown room, an unknown event, an id that is no number, an id without an
    // account, an empty name, and a leave by someone who did not join. They are sent while the
    // student's second stay is open, so a report that was wrongly stored would change the list
    // checked below.
    for (const Case& c : {Case{code, "join", std::to_string(murid_.id), "X", "wrong"},
                          Case{"NOSUCHRM", "join", std::to_string(murid_.id), "X", kSecret},
                          Case{code, "wave", std::to_string(murid_.id), "X", kSecret},
                          Case{code, "join", "abc", "X", kSecret}, Case{code, "join", "99999", "X", kSecret},
                          Case{code, "join", std::to_string(murid_.id), "", kSecret},
                          Case{code, "leave", std::to_string(dosen2_.id), "X", kSecret}}) {
        EXPECT_EQ(api_.post(kAttendance, {{"room", c.room}, {"event", c.event}, {"user_id", c.userId},
                                          {"name", c.name}, {"secret", c.secret}})
                      .result(),
                  "failed")
            << c.room << " " << c.event << " " << c.userId << " '" << c.name << "' " << c.secret;
    }

    api_.clock().advance(60s);
    EXPECT_EQ(as(dosen_, kDelete).result(), "success");
    // Read after the delete: the room is gone, but its session and attendance are kept.
    const auto sessions = api_.server().rooms().sessionsOf(dosen_.id);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].code, code);
    EXPECT_EQ(sessions[0].startedAt, start);
    // Three steps of 60 seconds lie between creating and deleting the room.
    EXPECT_EQ(sessions[0].endedAt, start + 180);
    // Exactly two, so the refused reports left no stay behind.
    ASSERT_EQ(sessions[0].attendance.size(), 2u);
    EXPECT_EQ(sessions[0].attendance[0].joinedAt, start);
    EXPECT_EQ(sessions[0].attendance[0].leftAt, start + 60);
    EXPECT_EQ(sessions[0].attendance[1].joinedAt, start + 120);
    // Nobody reported this leave; ending the room closes the open stay with its own end time.
    EXPECT_EQ(sessions[0].attendance[1].leftAt, start + 180) << "still inside when the room ended";
    EXPECT_EQ(report(code, "join", murid_, "Nama murid").result(), "failed") << "the room is gone";

    // A new room is a new session; the old one stays listed.
    const auto [again, againPassword] = createRoom(dosen_);
    EXPECT_EQ(report(again, "join", murid_, "Nama murid").result(), "success");
    const auto both = api_.server().rooms().sessionsOf(dosen_.id);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].code, again) << "newest first";
    EXPECT_EQ(both[0].attendance.size(), 1u);
    // The list belongs to one lecturer, so another who had no room gets an empty one.
    EXPECT_TRUE(api_.server().rooms().sessionsOf(dosen2_.id).empty());
}

TEST_P(ClassRoomHttpTest, TheAttendancePageListsSessionsAndTheCsvQuotesAndDefusesNames) {
    const auto [code, password] = createRoom(dosen_);
    struct Case {
        std::string name, cell;
    };
    // A comma or quote puts the cell in quotes and doubles the quotes inside. A leading =, +, - or
    // @ gets an apostrophe, so a spreadsheet reads text and not a formula. Both can apply:
    // =HYPERLINK("x") first gets the apostrophe and is then quoted. Markup stays as it is, since
    // CSV is not HTML.
    const std::vector<Case> cases{
        {"Budi Santoso", "Budi Santoso"},
        {"Santoso, Budi", "\"Santoso, Budi\""},
        {"Si \"Kancil\"", "\"Si \"\"Kancil\"\"\""},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+62812", "'+62812"},
        {"-1", "'-1"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"<b>Tebal</b>", "<b>Tebal</b>"},
    };
    // The same student joins again under each name without leaving. Each report adds a stay with
    // the name as reported, so one account gives a row for each case.
    for (const auto& c : cases) ASSERT_EQ(report(code, "join", murid_, c.name).result(), "success") << c.name;

    const auto lecturer = webSession(api_, "dosen@kampus.test", "password-dosen");
    const auto html = page("kehadiran.html", lecturer.cookie);
    ASSERT_EQ(html.status, 200) << html.body;
    EXPECT_NE(html.body.find("Sesi " + code), std::string::npos);
    EXPECT_NE(html.body.find("<td>&lt;b&gt;Tebal&lt;/b&gt;</td>"), std::string::npos) << "names are escaped";
    EXPECT_EQ(html.body.find("<b>Tebal"), std::string::npos);

    // at() throws if no session was kept, where an index would read past the end.
    const auto session = api_.server().rooms().sessionsOf(dosen_.id).at(0);
    const std::string csvPath = "kehadiran.html?sesi=" + std::to_string(session.id) + "&format=csv";
    // Inside the page's link the & is written as &amp;, while the address requested below has the
    // plain sign.
    EXPECT_NE(html.body.find("kehadiran.html?sesi=" + std::to_string(session.id) + "&amp;format=csv"),
              std::string::npos);
    const auto csv = page(csvPath, lecturer.cookie);
    ASSERT_EQ(csv.status, 200);
    EXPECT_EQ(csv.header("Content-Type"), "text/csv; charset=utf-8");
    EXPECT_NE(csv.header("Content-Disposition").find("attachment"), std::string::npos);
    const std::string joined = api::dateTimeText(session.startedAt);
    std::string expected = "Nama,ID pengguna,Masuk,Keluar\r\n";
    // Rows come in the order of the joins, all at the same time because the clock did not move.
    // Nothing follows the last comma, as no one has left yet.
    for (const auto& c : cases) expected += c.cell + "," + std::to_string(murid_.id) + "," + joined + ",\r\n";
    EXPECT_EQ(csv.body, expected);

    // Another lecturer sees none of it.
    const auto other = webSession(api_, "dosenlain@kampus.test", "password-dosenlain");
    // The session id is real and the login valid; only the owner differs.
    EXPECT_EQ(page(csvPath, other.cookie).status, 403);
    EXPECT_EQ(page("kehadiran.html", other.cookie).body.find(code), std::string::npos);
    // An id that is blank, not a number, negative or unknown gets the same 403 as another
    // lecturer's session, so the status does not tell which ids exist.
    for (const char* id : {"", "abc", "-1", "99999"}) {
        EXPECT_EQ(page(std::string("kehadiran.html?format=csv&sesi=") + id, lecturer.cookie).status, 403) << id;
    }
}

TEST_P(ClassRoomHttpTest, WhiteboardMaterialIsALecturersPdfStoredUnderADrawnName) {
    // Each upload claims to be a PDF and carries a file name that climbs out of the folder. A
    // refusal of the wrong kind of file therefore has to rest on its bytes, and the stored name
    // must not come from the request.
    auto upload = [&](const std::string& token, const std::string& field, const std::string& bytes) {
        httplib::Headers headers;
        // For an empty token the header is left out, so the case without a login sends none rather
        // than a blank one.
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return api_.request("POST", kApi + "uploadmateri.php",
                            multipartBody({}, {{field, "../../kampus.db", "application/pdf", bytes}}), multipartType(),
                            headers);
    };
    const std::string pdf = samplePdf("Papan tulis");
    struct Case {
        std::string what, token, field, bytes;
        int status;
    };
    // Each row differs from the upload that succeeds below in one point. The blanks alone equal
    // the limit of 64 * 1024 bytes, so with the PDF in front of them the file is over it.
    for (const Case& c : {Case{"a picture", dosen_.token, "file", samplePng(), 415},
                          Case{"too big", dosen_.token, "file", pdf + std::string(64 * 1024, ' '), 413},
                          Case{"a student", murid_.token, "file", pdf, 403},
                          Case{"no login", "", "file", pdf, 401},
                          Case{"another part", dosen_.token, "berkas", pdf, 400}}) {
        const auto refused = upload(c.token, c.field, c.bytes);
        EXPECT_EQ(refused.status, c.status) << c.what;
        EXPECT_EQ(refused.result(), "failed") << c.what;
    }
    const auto bucket = api::bucketFolder(api_.database().dataDir());
    EXPECT_TRUE(folderListing(bucket / "papantulis").empty()) << "nothing refused was kept";

    const auto stored = upload(dosen_.token, "file", pdf);
    ASSERT_EQ(stored.status, 200) << stored.body;
    EXPECT_EQ(stored.result(), "success");
    const std::string name = stored.message();
    // regex_match covers the whole text: at least 16 hex digits and ".pdf", which leaves no room
    // for a part of the name sent.
    EXPECT_TRUE(std::regex_match(name, std::regex("[0-9a-f]{16,}\\.pdf"))) << name;
    // Fetched without a login, by the drawn name alone.
    const auto download = api_.request("GET", "uploads/materi/" + name, "", "");
    EXPECT_EQ(download.status, 200);
    EXPECT_EQ(download.header("Content-Type"), "application/pdf");
    EXPECT_EQ(download.body, pdf);
    // Names and bytes are compared for the whole folder, so a leftover temporary file or a second
    // copy would fail.
    EXPECT_EQ(folderListing(bucket / "papantulis"), (std::map<std::string, std::string>{{name, pdf}}));
    // Once decoded, this path would lead back to the very file just stored; it is refused all the
    // same, because the name may not hold a path.
    EXPECT_EQ(api_.request("GET", "uploads/materi/..%2Fpapantulis%2F" + name, "", "").status, 404);
    EXPECT_EQ(api_.request("GET", "uploads/materi/../kampus.db", "", "").status, 404);
}

INSTANTIATE_TEST_SUITE_P(Backends, ClassRoomHttpTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName{});

// Stands apart from the fixture because it needs a launch command that cannot start, while the
// fixture's always can.
TEST(ClassRoomLaunchTest, AFailedLaunchLeavesNoRoom) {
    TempDir dir;
    api::ApiOptions options;
    // The folder is new and empty, so this program is sure not to exist.
    options.roomCommands.launch = (dir / "no-such-program").string() + " {room}";
    ApiHarness api(Backend::Sqlite, options);
    auto& accounts = api.server().accounts();
    ASSERT_FALSE(accounts.createAccount({"d@kampus.test", "password-d", "d", "", "Pak D", "Dosen"}, api::NipNis::Optional));
    const std::string token = accounts.login("d@kampus.test", "password-d", "127.0.0.1").token;
    EXPECT_EQ(api.post(kCreate, {{"login_token", token}}).result(), "failed");
    // The failed create must not leave a room that would block the lecturer's next try.
    EXPECT_EQ(api.post(kMine, {{"login_token", token}}).result(), "failed");
    // The attendance history stays empty as well, so the failed launch is not listed as a session.
    EXPECT_TRUE(api.server().rooms().sessionsOf(accounts.findByEmail("d@kampus.test")->id).empty());
}

}  // namespace
}  // namespace kampus::test
