// Clients that trickle their request in, or connect and say nothing, cost the API a socket and no
// more: their deadlines close them, and honest requests are answered meanwhile. Deadlines are shrunk
// to milliseconds here; waits are bounded polls on the sockets, the attack at full scale is
// bench/slowclient.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/api/ApiHarness.h"

namespace kampus::test {
namespace {

using namespace std::chrono_literals;

// One raw connection that sends what the test says, when it says.
class Peer {
public:
    Peer(ApiHarness& api, const std::string& source) : fd_(api.connectFrom(source)) {}
    ~Peer() {
        if (fd_ >= 0) ::close(fd_);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // False once the server has closed the connection.
    bool send(const std::string& bytes) {
        return fd_ >= 0 && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    // Reads what arrives within `ms`; true when the server closed its side.
    bool closedWithin(int ms) {
        char buf[4096];
        pollfd p{fd_, POLLIN, 0};
        while (fd_ >= 0 && ::poll(&p, 1, ms) > 0) {
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) return true;
            received_.append(buf, std::size_t(n));
        }
        return false;
    }
    const std::string& received() const { return received_; }

private:
    int fd_;
    std::string received_;
};

const std::string kHead = "POST /play/api/token.php HTTP/1.1\r\nHost: x\r\n"
                          "Content-Type: application/x-www-form-urlencoded\r\n";

struct SlowCase {
    const char* name;
    std::string opening;  // sent at once
    std::string drip;     // then one byte of this every 20 ms, round and round
    const char* answer;   // what the server says before it closes ("" for nothing)
};

void PrintTo(const SlowCase& c, std::ostream* os) { *os << c.name; }

api::ApiOptions tinyDeadlines() {
    api::ApiOptions options;
    options.limits.keepAliveTimeout = 100ms;
    options.limits.headerTimeout = 200ms;
    options.limits.bodyTimeout = 10'000ms;  // far away: the rate rule must cut the drip first
    options.limits.bodyRateGrace = 100ms;
    options.limits.minBodyRate = 1000;
    options.limits.lingerTimeout = 100ms;
    return options;
}

class SlowClientTest : public ::testing::TestWithParam<SlowCase> {};

TEST_P(SlowClientTest, DeadlineClosesTheConnection) {
    const auto& c = GetParam();
    ApiHarness api(Backend::Sqlite, tinyDeadlines());
    Peer peer(api, "127.0.0.2");
    ASSERT_TRUE(peer.send(c.opening));
    bool closed = false;
    // 20 ms per byte: 100 rounds are two seconds, ten times the longest deadline in play and well
    // inside the five seconds a plain thread-per-connection server waits on a silent socket.
    for (int round = 0; round < 100 && !closed; ++round) {
        closed = peer.closedWithin(20);
        if (!closed && !c.drip.empty()) peer.send(std::string(1, c.drip[std::size_t(round) % c.drip.size()]));
    }
    EXPECT_TRUE(closed) << "still open after two seconds";
    if (*c.answer) {
        EXPECT_EQ(peer.received().rfind(c.answer, 0), 0u) << peer.received();
        EXPECT_NE(peer.received().find("\"failed\""), std::string::npos) << peer.received();
    } else {
        EXPECT_EQ(peer.received(), "");
    }
    EXPECT_EQ(api.post("play/api/token.php", {{"email", "a"}}).status, 200) << "the server carries on";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SlowClientTest,
    ::testing::Values(SlowCase{"IdleAfterConnecting", "", "", ""},
                      SlowCase{"IdleAfterAnAnswer",
                               kHead + "Content-Length: 7\r\n\r\nemail=a", "", "HTTP/1.1 200"},
                      SlowCase{"HeaderByteByByte", "POST /play/api/token.php HTTP/1.1\r\n", "X-Pad: abcdefgh\r\n",
                               "HTTP/1.1 408"},
                      SlowCase{"HeaderStalled", "POST /play/api/token.php HTTP/1.1\r\nHost: x", "", "HTTP/1.1 408"},
                      SlowCase{"BodyByteByByte", kHead + "Content-Length: 100000\r\n\r\n", "email=abc&",
                               "HTTP/1.1 408"},
                      SlowCase{"BodyStalled", kHead + "Content-Length: 100\r\n\r\nemail=", "", "HTTP/1.1 408"},
                      SlowCase{"ChunkedBodyByteByByte", kHead + "Transfer-Encoding: chunked\r\n\r\n", "1\r\na\r\n",
                               "HTTP/1.1 408"}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole road of a slow attack: 40 connections from one address that stall in their headers,
// in their bodies, or say nothing, with only four workers. Honest requests, from another address
// and from the attacker's own (a class behind one NAT), are still answered.
TEST(SlowClients, HonestRequestsAreAnsweredDuringAnAttack) {
    api::ApiOptions options;  // the real deadlines: the attackers stay for the whole test
    ApiHarness api(Backend::Sqlite, options);
    const std::string token = api.registerAndLogin("sari@kampus.ac.id", "password-sari", "sari");
    std::vector<std::unique_ptr<Peer>> attackers;
    for (int i = 0; i < 40; ++i) {
        attackers.push_back(std::make_unique<Peer>(api, "127.0.0.2"));
        switch (i % 3) {
            case 0: break;  // idle
            case 1: attackers.back()->send("POST /play/api/token.php HTTP/1.1\r\nHost: x\r\nX-Pa"); break;
            case 2: attackers.back()->send(kHead + "Content-Length: 5000\r\n\r\nemail=a"); break;
        }
    }
    for (int i = 0; i < 10; ++i) {
        const auto mine = api.post("play/api/getuserinfo.php", {{"token", token}});
        EXPECT_EQ(mine.result(), "succes") << mine.body;
        const auto neighbour = api.postFrom("127.0.0.2", "play/api/getuserinfo.php", {{"token", token}});
        EXPECT_EQ(neighbour.result(), "succes") << neighbour.body;
    }
    for (auto& a : attackers) EXPECT_FALSE(a->closedWithin(0)) << "the deadlines are seconds away";
}

TEST(SlowClients, ConnectionsPerAddressAreCapped) {
    api::ApiOptions options;
    options.limits.maxConnectionsPerAddress = 3;
    ApiHarness api(Backend::Sqlite, options);
    std::vector<std::unique_ptr<Peer>> held;
    for (int i = 0; i < 3; ++i) held.push_back(std::make_unique<Peer>(api, "127.0.0.3"));

    Peer extra(api, "127.0.0.3");
    EXPECT_TRUE(extra.closedWithin(5000));
    EXPECT_EQ(extra.received().rfind("HTTP/1.1 503", 0), 0u) << extra.received();
    EXPECT_NE(extra.received().find("\"failed\""), std::string::npos) << extra.received();
    EXPECT_EQ(api.postFrom("127.0.0.1", "play/api/token.php", {{"email", "a"}}).status, 200)
        << "other addresses are not affected";

    held.pop_back();  // a place comes free once the server has seen the close
    int status = 0;
    for (int attempt = 0; attempt < 100 && status != 200; ++attempt) {
        status = api.postFrom("127.0.0.3", "play/api/token.php", {{"email", "a"}}).status;
        if (status != 200) {
            EXPECT_EQ(status, 503);
        }
    }
    EXPECT_EQ(status, 200);
}

}  // namespace
}  // namespace kampus::test
