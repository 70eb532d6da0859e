// A lift on a server engine and on client engines in one process: each engine builds the same small
// scene (the lift prefab and a networking manager with a bare player), the server listens on a free
// port and clients join when a test asks. The server's clock is stepped on its own where a test
// counts phases, since the door phases count frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/Rpc.h"
#include "scenes/prefabs/LiftPrefab.h"
#include "tests/support/TempDir.h"

namespace kampus::test {

// Six floors 4 m apart; the car starts at floor 2 (counted from 0).
scenes::LiftLayout testLiftLayout();

struct LiftSide {
    std::unique_ptr<Engine> engine;
    scenes::LiftObjects lift;
    net::NetworkManager* manager = nullptr;
    bool doorOpen(int floor) const { return lift.doors[std::size_t(floor)]->animator->GetBool("Open"); }
    float carHeight() const { return lift.car->localPosition.y; }
};

class LiftWorld : public ::testing::Test {
protected:
    LiftWorld();
    ~LiftWorld() override;

    LiftManager& serverLift() { return *server.lift.manager; }
    // Runs a server call's handler on the server as if a client had sent it (arguments through the
    // wire encoding), without running a frame.
    template <class... Args>
    void serverReceives(net::ServerRpc<Args...>& call, const Args&... args) {
        std::vector<std::uint8_t> payload;
        ASSERT_TRUE(net::detail::encodeArgs(payload, args...));
        ASSERT_EQ(call.invoke(payload), net::InvokeResult::Ran);
    }
    // Frames on the server only, `dt` each, until `done` holds; the seconds it took, or -1.
    double serverUntil(const std::function<bool()>& done, double maxSeconds = 60, double dt = 1.0 / 30.0);

    // Makes the client join and waits until it has the lift (its synchronised values applied).
    void join(LiftSide& client);
    // Frames of `dt` on every engine, each followed by a short wait on its sockets, until `done`.
    bool stepAll(const std::function<bool()>& done, double maxSeconds = 60, double dt = 1.0 / 30.0);

    TempDir dir;
    LiftSide server, c1, c2;
    std::uint16_t udpPort = 0;
};

}  // namespace kampus::test
