// The player's own behaviour on clients: emotes from the digit keys on both bodies, the move to the
// spawn point, the name tag turned away from the camera, and the ping line.
#include <gtest/gtest.h>

#include "net/PingDisplays.h"
#include "platform/engine/Animator.h"
#include "platform/log/Log.h"
#include "player/BodyTransit.h"
#include "tests/net-game/GameWorld.h"

namespace kampus::test {
namespace {

using Triggers = std::vector<std::string>;

Triggers triggersOn(PlayerStat& p, int body) { return p._animator[std::size_t(body)]->animator->pendingTriggers(); }

class PlayerStatTest : public OneServerWorld {
protected:
    void SetUp() override {
        first.asGuest("Satu");
        second.asGuest("Dua");
        ASSERT_TRUE(joinAll({&first, &second}));
    }
    std::vector<Engine*> engines() { return enginesOf({&first, &second}); }
    static void pressDigits(GameClient& c) {
        for (Key k : {Key::Alpha1, Key::Alpha2, Key::Alpha3}) c.engine().input().press(k);
        c.engine().Frame(1.0 / 30);
        for (Key k : {Key::Alpha1, Key::Alpha2, Key::Alpha3}) c.engine().input().release(k);
    }
    GameClient first, second;
};

TEST_F(PlayerStatTest, DigitKeysPlayWavePointDanceOnBothBodiesOfTheOwnPlayerOnly) {
    pressDigits(first);
    const Triggers all{"Wave", "Point", "Dance"};
    PlayerStat& own = *first.own();
    EXPECT_EQ(triggersOn(own, 0), all);
    EXPECT_EQ(triggersOn(own, 1), all) << "the body not worn gets them too";
    PlayerStat& observer = *first.playerOf(second.connectionId());
    EXPECT_EQ(triggersOn(observer, 0), Triggers{}) << "an observer copy does not react to the keys";
    // The other client sees them played on its copy of the first player.
    PlayerStat& mirrored = *second.playerOf(first.connectionId());
    ASSERT_TRUE(stepUntil(engines(), [&] { return triggersOn(mirrored, 0) == all; }, kPatience)) << triggersOn(mirrored, 0).size();
    EXPECT_EQ(triggersOn(*second.own(), 0), Triggers{});
}

TEST_F(PlayerStatTest, TheOwnPlayerIsMovedToTheSpawnPointAfterHalfASecond) {
    GameClient third;
    third.asGuest("Tiga");
    Log::Capture log;
    third.enter(kScene);
    auto all = enginesOf({&first, &second, &third});
    ASSERT_TRUE(stepUntil(all, [&] { return third.own() != nullptr; }, kPatience));
    EXPECT_TRUE(log.contains("TP"));
    GameObject& body = third.own()->gameObject();
    body.SetPosition({5, 0, 5});  // wherever the body was when it arrived
    stepFor({&third.engine()}, 0.3);
    EXPECT_EQ(body.position(), (Vec3{5, 0, 5})) << "nothing moves it before 0.5 s";
    stepFor({&third.engine()}, 0.3);  // placed at 0.5 s; movement (and gravity) resumes at 0.7 s
    const Vec3 at = body.position();
    EXPECT_NEAR(at.x, PlayerStat::kSpawnPoint.x, 1e-4);
    EXPECT_NEAR(at.y, PlayerStat::kSpawnPoint.y, 1e-4);
    EXPECT_NEAR(at.z, PlayerStat::kSpawnPoint.z, 1e-4);
}

TEST_F(PlayerStatTest, NameTagsTurnAwayFromTheRenderingCamera) {
    stepFor(engines(), 1.0);  // both players stand on the spawn point
    GameObject& walker = second.own()->gameObject();
    // The arrival's move to the spawn point must be over, or it would carry the walker back.
    ASSERT_TRUE(stepUntil(engines(), [&] { return !BodyTransit::of(walker).moving(); }, kPatience));
    walker.SetPosition(PlayerStat::kSpawnPoint + Vec3{4, 0, 3});
    PlayerStat& seen = *first.playerOf(second.connectionId());
    const Vec3 expectedAt = PlayerStat::kSpawnPoint + Vec3{4, 0, 3};
    ASSERT_TRUE(stepUntil(engines(), [&] { return Vec3::distance(seen.gameObject().position(), expectedAt) < 0.01f; }, kPatience));
    stepFor(engines(), 0.1);
    GameObject& tag = seen._canvas->gameObject();
    Camera* camera = Camera::current(first.engine());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(&camera->gameObject(), &first.own()->gameObject().FindChild("CameraRig")->child(0));
    Vec3 away = tag.position() - camera->gameObject().position();
    away.y = 0;
    const Vec3 facing = tag.forward();
    EXPECT_NEAR(facing.x, away.normalized().x, 1e-3);
    EXPECT_NEAR(facing.y, 0, 1e-3) << "the tag stays upright";
    EXPECT_NEAR(facing.z, away.normalized().z, 1e-3);
}

TEST_F(PlayerStatTest, PingShowsTheTickClocksRoundTrip) {
    ASSERT_TRUE(stepUntil(engines(), [&] { return first.manager()->timeManager().roundTripSamples() >= 2; }, kPatience));
    stepFor(engines(), 0.05);
    auto* ping = first.engine().FindObjectOfType<PingDisplays>(true);
    const double rtt = first.manager()->timeManager().RoundTripTime();
    EXPECT_EQ(ping->_pingText->text, "Ping: " + std::to_string(std::lround(rtt)) + " ms");
}

TEST(PingDisplaysTest, KeepsTheSceneTextUntilATickClockIsFoundAndLooksOncePerSecond) {
    TempDir dir;
    Engine engine(testConfig(dir));
    engine.MakeCurrent();
    auto& hud = engine.CreateObject("HUD");
    auto& text = hud.AddComponent<ui::Text>();
    text.text = "Ping: - ms";
    hud.AddComponent<PingDisplays>()._pingText = &text;
    engine.Advance(2.5);
    EXPECT_EQ(text.text, "Ping: - ms");
    // The last look was at about 2 s; a clock that appears now is found at the next look, about 3 s.
    engine.CreateObject("NetworkManager").AddComponent<net::NetworkManager>();
    engine.Advance(0.3);
    EXPECT_EQ(text.text, "Ping: - ms");
    engine.Advance(0.5);
    EXPECT_EQ(text.text, "Ping: 0 ms");
}

}  // namespace
}  // namespace kampus::test
