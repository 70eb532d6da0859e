// A class room whose launched server dies: kampus-api as its own process launches real
// "RuangKelas" servers; one is killed as a crash would (SIGKILL), and once its heartbeat has been
// missing for the heartbeat timeout the room is gone and its lecturer can create a new one. The
// waits are bounded waits on kampus-api's output and on the killed process.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "protocol/Accounts.h"
#include "protocol/ClassRoom.h"
#include "protocol/Directory.h"
#include "tests/support/ApiProcess.h"
#include "tests/support/RoomCalls.h"
#include "tests/support/RoomServers.h"

namespace kampus::test {
namespace {

constexpr const char* kSecret = "e2e-room-servers-secret";
constexpr const char* kPassword = "password-dosen";
// Registration, and the silence that ends a room, are real time here: the bounds leave room for a
// slow machine.
constexpr int kReadySeconds = 60;
constexpr int kGoneSeconds = protocol::kServerHeartbeatTimeoutSeconds + 45;

class ClassRoomServerProcessTest : public ::testing::Test {
protected:
    ApiProcess api{{"--password-cost", "minimal", "--server-secret", kSecret, "--room-launch-command",
                    std::string("\"") + KAMPUS_BINARY +
                        "\" -batchmode -scene RuangKelas -port {port} -room {room} -register {api}"}};

    RoomLecturer lecturer(const std::string& username) {
        const std::string email = username + "@kampus.test";
        EXPECT_EQ(api.runCommand({"user", "add", "--email", email, "--password", kPassword, "--username", username,
                                  "--fullname", "Dosen " + username, "--role", "Dosen", "--password-cost", "minimal"}),
                  0);
        const std::string token = logInToken(api.port(), email, kPassword);
        EXPECT_NE(token, "") << "the lecturer logs in";
        return {username, token};
    }

    protocol::ClassRoomInfo call(const char* endpoint, const RoomLecturer& who) {
        return roomCall(api.port(), endpoint, who);
    }

    // Creates the lecturer's room and waits until its server registered; the room's code.
    std::string launchReady(const RoomLecturer& who) {
        EXPECT_EQ(call(protocol::kCreateClassRoomUrl, who).result, protocol::kSuccess);
        const std::string code = call(protocol::kGetMyClassRoomInfoUrl, who).room_meet_code;
        EXPECT_TRUE(api.waitForOutput("class room " + code + " ready at", kReadySeconds)) << api.output();
        EXPECT_NE(call(protocol::kGetMyClassRoomInfoUrl, who).port, "") << "Ready once registered";
        return code;
    }
};

TEST_F(ClassRoomServerProcessTest, ARoomWhoseServerWasKilledIsGoneAfterTheHeartbeatTimeoutAndCanBeCreatedAgain) {
    const auto dosen = lecturer("dosen");
    const auto other = lecturer("dosenlain");
    const std::string code = launchReady(dosen);
    // The other room's heartbeats keep kampus-api sweeping while nobody asks about the first.
    const std::string otherCode = launchReady(other);

    const pid_t server = roomServerPid(code, api.root());
    ASSERT_GT(server, 0) << "a process serves the room";
    ASSERT_EQ(::kill(server, SIGKILL), 0);
    ASSERT_TRUE(waitForRoomServerExit(server, code, 10));

    ASSERT_TRUE(api.waitForOutput("class room " + code + " ended: its server fell silent", kGoneSeconds))
        << api.output();
    const auto gone = call(protocol::kGetMyClassRoomInfoUrl, dosen);
    EXPECT_EQ(gone.result, protocol::kFailed) << "the room is reported gone";
    EXPECT_EQ(gone.room_meet_code, "");
    EXPECT_EQ(call(protocol::kGetMyClassRoomInfoUrl, other).room_meet_code, otherCode)
        << "the room whose server lives goes on";

    const std::string again = launchReady(dosen);
    EXPECT_NE(again, code);
    EXPECT_GT(roomServerPid(again, api.root()), 0);

    // Deleting the rooms ends their servers.
    for (const auto& who : {dosen, other}) {
        const std::string room = call(protocol::kGetMyClassRoomInfoUrl, who).room_meet_code;
        const pid_t pid = roomServerPid(room, api.root());
        EXPECT_EQ(call(protocol::kDeleteClassRoomUrl, who).result, protocol::kSuccess);
        EXPECT_TRUE(waitForRoomServerExit(pid, room, 20)) << room;
    }
}

}  // namespace
}  // namespace kampus::test
