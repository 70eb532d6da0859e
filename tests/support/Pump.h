// Waiting for real peers (an HTTP server, a game server) without sleeping and without moving the
// engine clock: zero-length frames, with a bounded wait on the services' sockets between them.
#pragma once

#include <functional>

namespace kampus {
class Engine;
}

namespace kampus::test {

// Runs zero-length frames of the given engines until `done` holds; false after `maxRounds` rounds
// (each waits at most ~2 ms on I/O).
bool pumpUntil(std::initializer_list<Engine*> engines, const std::function<bool()>& done, int maxRounds = 5000);
inline bool pumpUntil(Engine& engine, const std::function<bool()>& done, int maxRounds = 5000) {
    return pumpUntil({&engine}, done, maxRounds);
}

}  // namespace kampus::test
