/*
 * Sets up a kampus-api process over a temporary folder and wraps the room calls made to it. The
 * constructor adds the accounts through separate runs of the binary, starts the server on a free
 * port, hands its output to a reader thread and then logs the lecturers in. stop() undoes this in
 * reverse, joining the reader before it touches the process, and the destructor calls it before
 * removing the folder.
 */
#include "bench/roomlaunch/RoomApi.h"

#include <sodium.h>
#include <sys/socket.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "bench/support/FreePort.h"
#include "bench/support/TempFolder.h"
#include "protocol/Accounts.h"

namespace kampus::bench {
namespace {

constexpr const char* kPassword = "roomlaunch-password";

std::string drawSecret() {
    unsigned char bytes[24];
    randombytes_buf(bytes, sizeof bytes);
    // Two digits per byte and the terminator: 24 bytes need 49 characters.
    char hex[2 * sizeof bytes + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

std::string emailOf(const std::string& username) { return username + "@roomlaunch.test"; }

void addLecturer(const std::string& dir, const std::string& username) {
    const int code = test::runToEnd({KAMPUS_API_BINARY, "user", "add", "--email", emailOf(username), "--password",
                                     kPassword, "--username", username, "--fullname", "Dosen " + username, "--role",
                                     "Dosen", "--data", dir, "--password-cost", "minimal"});
    if (code != 0) throw std::runtime_error("kampus-api user add " + username + " failed");
}

}  // namespace

RoomApi::RoomApi(int lecturers) : dir_(makeTempFolder("kampus-roomlaunch")) {
    // Has to come before drawSecret, which uses libsodium's random generator; a negative value is
    // its only failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium did not start");
    for (int i = 0; i < lecturers; ++i) addLecturer(dir_, "dosen" + std::to_string(i + 1));

    port_ = freeLoopbackPort(SOCK_STREAM);
    // The names in braces are passed on as literal text, since the port and room differ per
    // launch. The quotes keep a binary path with spaces in one piece.
    const std::string launch = std::string("\"") + KAMPUS_BINARY +
                               "\" -batchmode -scene RuangKelas -port {port} -room {room} -register {api}";
    process_ = std::make_unique<test::ChildProcess>(
        std::vector<std::string>{KAMPUS_API_BINARY, "--port", std::to_string(port_), "--data", dir_,
                                 "--room-launch-command", launch},
        std::vector<std::string>{"KAMPUS_SERVER_SECRET=" + drawSecret()});
    if (!process_->waitFor("listening", 60)) throw std::runtime_error("kampus-api did not start: " + process_->output());
    // Set before the thread starts, or its loop could end at once.
    draining_ = true;
    drain_ = std::thread([this] {
        while (draining_) {
            // Never found: reads for a second at a time; pauses when the pipe has closed.
            if (!process_->waitFor("\n\x01", 1)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });

    for (int i = 0; i < lecturers; ++i) {
        const std::string username = "dosen" + std::to_string(i + 1);
        const std::string token = test::logInToken(port_, emailOf(username), kPassword);
        if (token.empty()) throw std::runtime_error("cannot log " + username + " in");
        lecturers_.push_back({username, token});
    }
}

RoomApi::~RoomApi() {
    stop();
    // The overload taking an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

void RoomApi::stop() {
    draining_ = false;
    // The reader uses process_, so it must be finished before the process is stopped and reset.
    // The join can take about a second, the length of one read.
    if (drain_.joinable()) drain_.join();
    // Makes a second call harmless, as when the destructor runs after an explicit stop().
    if (!process_) return;
    process_->stop();
    // Copied after the stop, so it includes what was printed during shutdown, and before the
    // reset, which discards the process object.
    said_ = process_->output();
    process_.reset();
}

std::string RoomApi::root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

bool RoomApi::create(const Lecturer& who) const {
    return test::roomCall(port_, protocol::kCreateClassRoomUrl, who).result == protocol::kSuccess;
}

bool RoomApi::remove(const Lecturer& who) const {
    return test::roomCall(port_, protocol::kDeleteClassRoomUrl, who).result == protocol::kSuccess;
}

protocol::ClassRoomInfo RoomApi::mine(const Lecturer& who) const {
    return test::roomCall(port_, protocol::kGetMyClassRoomInfoUrl, who);
}

}  // namespace kampus::bench
