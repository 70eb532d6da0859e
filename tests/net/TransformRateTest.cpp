// How often transforms travel: an owner sends at its send rate while it moves and once a second at
// rest, and the server relays at full rate only to observers near the body.
#include <gtest/gtest.h>

#include "platform/net/Messages.h"
#include "platform/net/PoseCodec.h"
#include "tests/net/NetFixture.h"

namespace kampus::test {
namespace {

class TransformRateTest : public NetFixture {
protected:
    void SetUp() override {
        connect(*c1);
        connect(*c2);
        connect(*c3);
    }
    // One frame of `dt` on every engine with a short wait for I/O between, so packets flow.
    void frameAll(double dt) {
        for (Engine* e : {server.get(), c1.get(), c2.get(), c3.get()}) {
            e->Frame(dt);
            e->WaitForIo(1);
        }
    }
    // c1's body as `observer` sees it, jumping to each state it receives so every arrival shows.
    GameObject& seenBody(Engine& observer) {
        Player* p = playerOf(observer, *c1);
        p->gameObject().GetComponent<net::NetworkTransform>()->interpolationTime = 0;
        return p->gameObject();
    }
};

TEST_F(TransformRateTest, NearObserversGetTheSendRateFarOnesAFewASecond) {
    GameObject& far = playerOf(*c3, *c3)->gameObject();
    far.localPosition = Vec3{100, 0, 0};
    ASSERT_TRUE(advanceUntil([&] { return playerOf(*server, *c3)->gameObject().localPosition == Vec3(100, 0, 0); }));
    GameObject& nearCopy = seenBody(*c2);
    GameObject& farCopy = seenBody(*c3);

    GameObject& mine = playerOf(*c1, *c1)->gameObject();
    int nearArrivals = 0, farArrivals = 0;
    Vec3 nearLast = nearCopy.localPosition, farLast = farCopy.localPosition;
    const double dt = 1.0 / 60;
    for (int frame = 0; frame < 120; ++frame) {  // two seconds of walking at 3 m/s
        mine.localPosition = Vec3{0.05f * float(frame + 1), 0, 0};
        frameAll(dt);
        if (!(nearCopy.localPosition == nearLast)) ++nearArrivals, nearLast = nearCopy.localPosition;
        if (!(farCopy.localPosition == farLast)) ++farArrivals, farLast = farCopy.localPosition;
    }
    // 15 a second from the owner, not the 30 Hz tick; 2 a second beyond 25 m.
    EXPECT_GE(nearArrivals, 20);
    EXPECT_LE(nearArrivals, 32);
    EXPECT_GE(farArrivals, 3);
    EXPECT_LE(farArrivals, 6);
    // Far observers still end up where the body stopped, from the keep-alive.
    ASSERT_TRUE(advanceUntil([&] { return Vec3::distance(farCopy.localPosition, mine.localPosition) < 0.01f; }, 3.0));
}

TEST_F(TransformRateTest, ARestingBodyIsResentAboutOnceASecond) {
    GameObject& mine = playerOf(*c1, *c1)->gameObject();
    mine.localPosition = Vec3{2, 0, 1};
    GameObject& seen = seenBody(*c2);
    ASSERT_TRUE(advanceUntil([&] { return seen.localPosition == Vec3(2, 0, 1); }));
    for (int i = 0; i < 30; ++i) frameAll(1.0 / 60);  // past the resends that heal a lost last packet

    // An observer's stray change of the copy stays until the next keep-alive, which comes within a second.
    seen.localPosition = Vec3{9, 9, 9};
    for (int i = 0; i < 6; ++i) frameAll(1.0 / 60);
    EXPECT_EQ(seen.localPosition, Vec3(9, 9, 9)) << "a still body is not sent every tick";
    ASSERT_TRUE(advanceUntil([&] { return seen.localPosition == Vec3(2, 0, 1); }, 1.2));
}

TEST_F(TransformRateTest, AnOwnerSendingFasterIsRelayedAtTheSendRateAndItsLatestPoseArrives) {
    auto fast = joinRaw();
    Player* fastOnServer = ownedBy(*server, fast->connectionId);
    ASSERT_NE(fastOnServer, nullptr);
    Player* seen = nullptr;
    ASSERT_TRUE(pump([&] { return fast->service(), (seen = ownedBy(*c2, fast->connectionId)) != nullptr; }));
    seen->gameObject().GetComponent<net::NetworkTransform>()->interpolationTime = 0;
    const std::uint32_t objectId = fastOnServer->networkObject()->objectId();
    auto poseAt = [&](float x) {
        std::vector<std::uint8_t> pose;
        net::WriteStream s(pose);
        Vec3 p{x, 0, 0};
        Quat q;
        net::serializePose(s, p, q, net::PoseOrigin{});
        // Player behaviours: Player 0, NetworkTransform 1, NetworkAnimator 2.
        return net::encode(net::BehaviourDataMessage{objectId, 1, 1, pose});
    };

    // One second of 180 poses, one every 1/180 s, each a centimetre on.
    int arrivals = 0;
    Vec3 last = seen->gameObject().localPosition;
    float x = 0;
    for (int frame = 0; frame < 180; ++frame) {
        x += 0.01f;
        fast->send(poseAt(x));
        for (Engine* e : {server.get(), c2.get()}) {
            e->Frame(1.0 / 180);
            e->WaitForIo(1);
        }
        if (!(seen->gameObject().localPosition == last)) ++arrivals, last = seen->gameObject().localPosition;
    }
    // Relays that reach a loaded machine in the same frame count once, so only a floor is asked of
    // the lower side; the cap is what this checks, and engine time decides it.
    EXPECT_GE(arrivals, 6);
    EXPECT_LE(arrivals, 18) << "15 a second, not the 180 sent";
    // The pose held back last still goes out: observers end where the owner stopped.
    ASSERT_TRUE(advanceUntil([&] { return fast->service(), Vec3::distance(seen->gameObject().localPosition, Vec3{x, 0, 0}) < 0.006f; }, 1.0));
}

}  // namespace
}  // namespace kampus::test
