// Launching class room servers: how a command template becomes the arguments of a process (split
// once, filled per argument, never read by a shell), and stopping with the stop command or SIGTERM.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "api/rooms/RoomLauncher.h"
#include "tests/support/TempDir.h"

namespace kampus::test {
namespace {

using Words = std::vector<std::string>;

TEST(RoomLauncherTest, ATemplateSplitsAtBlanksAndQuotesKeepBlanksTogether) {
    struct Case {
        std::string command;
        Words words;
    };
    for (const Case& c : {
             Case{"kampus -batchmode  -port {port}", {"kampus", "-batchmode", "-port", "{port}"}},
             Case{"\"/opt/my games/kampus\" -x", {"/opt/my games/kampus", "-x"}},
             Case{"run -name='a b' \"\" end", {"run", "-name=a b", "", "end"}},
             Case{"sh -c 'echo \"$0\"'", {"sh", "-c", "echo \"$0\""}},
             Case{"  \t ", {}},
         }) {
        EXPECT_EQ(api::splitCommand(c.command), c.words) << c.command;
    }
}

TEST(RoomLauncherTest, PlaceholdersAreFilledInsideEachArgumentAndNeverSplitIt) {
    const std::map<std::string, std::string> values{
        {"room", "AB CD; rm -rf / $(id)"}, {"port", "7801"}, {"api", "http://h:1/"}};
    struct Case {
        Words template_, filled;
    };
    for (const Case& c : {
             Case{{"-room", "{room}"}, {"-room", "AB CD; rm -rf / $(id)"}},
             Case{{"-port={port}", "{api}x{port}"}, {"-port=7801", "http://h:1/x7801"}},
             Case{{"{other}", "{{room}}", "{", "}{port"}, {"{other}", "{AB CD; rm -rf / $(id)}", "{", "}{port"}},
         }) {
        EXPECT_EQ(api::fillCommand(c.template_, values), c.filled);
    }
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RoomLauncherTest, TheStopCommandGetsTheValuesAsWholeArgumentsWithoutAShell) {
    TempDir dir;
    const auto out = dir / "args";
    // The program the command names prints each argument it got on a line of its own.
    api::RoomLauncher launcher({"/bin/true", "/bin/sh -c 'printf \"%s\\n\" \"$@\" > \"$0\"' " + out.string() +
                                                 " {room} -port={port} {api}"},
                               "");
    launcher.setApiAddress("http://api.test:8080/");
    const std::string room = "R 1; touch " + (dir / "pwned").string();
    ASSERT_TRUE(launcher.launch(room, 7801));
    launcher.stop(room);
    EXPECT_EQ(readText(out), room + "\n-port=7801\nhttp://api.test:8080/\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

// The launched "server" says through a FIFO when it is ready and when SIGTERM reached it: the
// launcher reaps its own children, so the test cannot wait for the process itself.
TEST(RoomLauncherTest, WithoutAStopCommandTheLaunchedProcessGetsSigterm) {
    TempDir dir;
    const std::string fifo = (dir / "said").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string script = (dir / "server.sh").string();
    // One writer for both words, so the reader never sees the end of the first one's writing.
    std::ofstream(script) << "exec 3> \"$1\"\n"
                             "sleep 600 &\n"
                             "child=$!\n"
                             "trap 'kill $child; echo TERM >&3; exit 0' TERM\n"
                             "echo READY >&3\n"
                             "wait\n";
    api::RoomLauncher launcher({"/bin/sh " + script + " " + fifo + " {room}", ""}, "");
    ASSERT_TRUE(launcher.launch("ROOM", 7801));
    ASSERT_GT(launcher.processOf("ROOM"), 0);
    std::ifstream said(fifo);  // blocks until the script opens its end
    std::string word;
    ASSERT_TRUE(said >> word);
    ASSERT_EQ(word, "READY");
    launcher.stop("ROOM");
    EXPECT_EQ(launcher.processOf("ROOM"), 0);
    ASSERT_TRUE(said >> word);
    EXPECT_EQ(word, "TERM");
}

// kampus-api blocks SIGTERM in its threads and holds sockets without close-on-exec; a room server
// must inherit neither, or SIGTERM could not stop it and it would keep the API's port after the API.
TEST(RoomLauncherTest, TheServerStartsWithNoBlockedSignalAndNoneOfTheApisDescriptors) {
    TempDir dir;
    const std::string fifo = (dir / "said").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    int held[2];
    ASSERT_EQ(::pipe(held), 0);  // as a listening socket would be: no close-on-exec
    sigset_t term, before;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &term, &before), 0);
    const std::string script = (dir / "server.sh").string();
    std::ofstream(script) << "{ grep SigBlk /proc/$$/status | tr -d ' \\t'\n"
                             "  if [ -e /proc/$$/fd/" << held[1] << " ]; then echo HELD; else echo FREE; fi\n"
                             "} > \"$1\"\n";
    api::RoomLauncher launcher({"/bin/sh " + script + " " + fifo + " {room}", ""}, "");
    const bool launched = launcher.launch("ROOM", 7801);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ::close(held[0]);
    ::close(held[1]);
    ASSERT_TRUE(launched);
    std::ifstream said(fifo);
    std::string mask, descriptor;
    ASSERT_TRUE(said >> mask >> descriptor);
    EXPECT_EQ(mask, "SigBlk:0000000000000000");
    EXPECT_EQ(descriptor, "FREE");
    launcher.stop("ROOM");
}

TEST(RoomLauncherTest, AProgramThatCannotStartIsAFailedLaunch) {
    api::RoomLauncher launcher({"/no/such/kampus -room {room}", ""}, "");
    EXPECT_FALSE(launcher.launch("ROOM", 7801));
    EXPECT_EQ(launcher.processOf("ROOM"), 0);
    EXPECT_FALSE(api::RoomLauncher({"", ""}, "").launch("ROOM", 7801)) << "no launch command at all";
}

TEST(RoomLauncherTest, TheLaunchedServerGetsTheSecretInItsEnvironmentOnly) {
    TempDir dir;
    const auto out = dir / "seen";
    ::setenv("KAMPUS_SERVER_SECRET", "stale-secret", 1);
    // The server writes what it finds in its environment and command line, then exits.
    api::RoomLauncher launcher({"/bin/sh -c 'echo \"$KAMPUS_SERVER_SECRET|$*\" > \"$0\"' " +
                                    out.string() + " {room}",
                                ""},
                               "room-secret");
    ASSERT_TRUE(launcher.launch("ROOM", 7801));
    const pid_t pid = launcher.processOf("ROOM");
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::unsetenv("KAMPUS_SERVER_SECRET");
    EXPECT_EQ(readText(out), "room-secret|ROOM\n");
}

// A socket of `type` bound to `port` on every address as the room server binds it (the WebSocket
// acceptor with SO_REUSEADDR); -1 when the port is taken.
int bindLikeTheServer(int type, int port) {
    const int fd = ::socket(AF_INET, type, 0);
    const int yes = 1;
    if (type == SOCK_STREAM) ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    addr.sin_port = htons(std::uint16_t(port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
    ::close(fd);
    return -1;
}

// Loopback connections held open, as a busy machine's HTTP clients hold them: each takes a local
// port the kernel picks for outgoing connections.
class OutgoingConnections {
public:
    explicit OutgoingConnections(int count) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 64);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length);
        for (int i = 0; i < count; ++i) {
            const int client = ::socket(AF_INET, SOCK_STREAM, 0);
            if (::connect(client, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
                ::close(client);
                break;
            }
            fds_.push_back(client);
            fds_.push_back(::accept(listener_, nullptr, nullptr));
        }
    }
    ~OutgoingConnections() {
        for (int fd : fds_) ::close(fd);
        ::close(listener_);
    }
    std::size_t count() const { return fds_.size() / 2; }

private:
    int listener_ = -1;
    std::vector<int> fds_;
};

TEST(RoomLauncherTest, TheServersUdpPortAndWebSocketPortAreFreeWhileManyConnectionsAreOpen) {
    const OutgoingConnections busy(2000);
    ASSERT_EQ(busy.count(), 2000u);
    for (int round = 0; round < 200; ++round) {
        const int port = api::freeRoomServerPort();
        ASSERT_GT(port, 1024);
        const int udp = bindLikeTheServer(SOCK_DGRAM, port);
        const int webSocket = bindLikeTheServer(SOCK_STREAM, port + 1);
        EXPECT_GE(udp, 0) << "UDP " << port << " is free";
        EXPECT_GE(webSocket, 0) << "the WebSocket port " << port + 1 << " is free";
        if (udp >= 0) ::close(udp);
        if (webSocket >= 0) ::close(webSocket);
        if (udp < 0 || webSocket < 0) break;
    }
}

}  // namespace
}  // namespace kampus::test
