// Starting on a port another program holds fails with a message that names it, and leaves nothing
// half made behind: the same server object starts afterwards on a free port.
#include <gtest/gtest.h>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "api/http/HttpServer.h"
#include "api/http/Router.h"

namespace kampus::test {
namespace {

// A TCP port held open (and listened on) for the life of the object.
class HeldPort {
public:
    HeldPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), size) != 0 || ::listen(fd_, 1) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) != 0)
            throw std::runtime_error("cannot hold a port");
        port_ = ntohs(a.sin_port);
    }
    ~HeldPort() { ::close(fd_); }
    int port() const { return port_; }

private:
    int fd_;
    int port_ = 0;
};

TEST(Listen, ATakenPortIsNamedInTheErrorAndTheServerCanStartElsewhere) {
    api::Router router;
    api::HttpServer server(router, api::ServeLimits{}, 2);
    HeldPort held;
    try {
        server.listen("127.0.0.1", held.port());
        FAIL() << "listening on a held port succeeded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot listen on 127.0.0.1:" + std::to_string(held.port())),
                  std::string::npos)
            << e.what();
    }
    const int port = server.listen("127.0.0.1", 0);
    EXPECT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    EXPECT_TRUE(client.Post("/play/api/none.php", "", "application/x-www-form-urlencoded")) << "it answers";
}

}  // namespace
}  // namespace kampus::test
