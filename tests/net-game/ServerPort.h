// Ports for scene servers started by tests: the server takes UDP P and WebSocket (TCP) P + 1, so
// both must be free. Picked below the kernel's ephemeral range, where the free ports that other
// tests get from the kernel never fall, and checked by binding both.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>
#include <stdexcept>

namespace kampus::test {

inline bool canBind(int type, int port) {
    const int s = ::socket(AF_INET, type, 0);
    if (s < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(std::uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    const bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

inline int freeServerPort() {
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(20000, 32000);
    for (int tries = 0; tries < 200; ++tries) {
        const int p = pick(random);
        if (canBind(SOCK_DGRAM, p) && canBind(SOCK_STREAM, p + 1)) return p;
    }
    throw std::runtime_error("no free server port");
}

}  // namespace kampus::test
