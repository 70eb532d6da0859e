// The emote buttons and the radial menu: a button plays its emote on both bodies of the player
// that named itself, and nothing before that or after it left; key L opens and closes the ring.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/engine/Animator.h"
#include "platform/net/NetworkAnimator.h"
#include "player/PlayerPrefab.h"
#include "player/PlayerStat.h"
#include "player/RadialMenuPanel.h"
#include "scenes/UiBuild.h"
#include "scenes/prefabs/EmoteMenuPrefab.h"
#include "tests/support/TempDir.h"

namespace kampus::test {
namespace {

using Triggers = std::vector<std::string>;

struct EmoteScene {
    explicit EmoteScene(const TempDir& dir) : engine(testConfig(dir)) {
        game = &engine.CreateObject("GameManager").AddComponent<GameManager>();
        hud = &scenes::MakeCanvas(engine.CreateObject("NetworkHUD"), "GameUI").gameObject();
        menu = std::make_unique<scenes::EmoteMenu>(scenes::EmoteMenuPrefab(engine, *hud));
        stat = PlayerPrefab(engine, PlayerBodies::Bare).GetComponent<PlayerStat>();
        engine.Frame(1.0 / 60);
    }
    Triggers played(int body) const { return stat->_animator[std::size_t(body)]->animator->pendingTriggers(); }
    void frames(double seconds) { engine.Advance(seconds); }

    Engine engine;
    GameManager* game = nullptr;
    GameObject* hud = nullptr;
    std::unique_ptr<scenes::EmoteMenu> menu;
    PlayerStat* stat = nullptr;
};

TEST(EmoteMenu, ButtonsPlayOnThePlayerThatNamedItselfOnly) {
    TempDir dir;
    EmoteScene s(dir);
    EXPECT_EQ(s.game->ButtonEmote, &s.menu->emotes) << "the emote buttons register with the game state";

    s.menu->wave.Click();  // the ring is closed: a press through the component itself
    s.menu->emotes.PlayWave();
    EXPECT_EQ(s.played(0), Triggers{}) << "before the owner's player registered, nothing plays";

    s.menu->emotes.SetPlayer(*s.stat);
    s.menu->radial.SwitchMenu();
    s.frames(0.5);
    ASSERT_TRUE(s.menu->panel.activeInHierarchy());
    for (ui::Button* b : {&s.menu->wave, &s.menu->point, &s.menu->dance}) EXPECT_TRUE(b->Click());
    const Triggers all{"Wave", "Point", "Dance"};
    EXPECT_EQ(s.played(0), all);
    EXPECT_EQ(s.played(1), all) << "the body not worn plays them too";

    s.stat->gameObject().Destroy();
    s.frames(0.1);
    s.menu->emotes.PlayDance();  // the player left: nothing to play on
}

TEST(EmoteMenu, KeyLOpensAndClosesTheRingThroughTheAnimators) {
    TempDir dir;
    EmoteScene s(dir);
    Animator& ring = *s.menu->radial.toSwitch.at(0);
    auto& second = s.engine.CreateObject("SecondRing").AddComponent<Animator>();  // a menu may switch several
    s.menu->radial.toSwitch.push_back(&second);
    EXPECT_FALSE(s.menu->radial.ON);
    EXPECT_FALSE(s.menu->panel.activeSelf()) << "the menu starts closed";

    auto pressL = [&] {
        s.engine.input().press(Key::L);
        s.engine.Frame(1.0 / 60);
        s.engine.input().release(Key::L);
    };
    pressL();
    EXPECT_TRUE(s.menu->radial.ON);
    EXPECT_TRUE(ring.GetBool("Open"));
    EXPECT_TRUE(second.GetBool("Open"));
    s.frames(0.5);
    EXPECT_TRUE(s.menu->panel.activeSelf());
    // The buttons stand on the ring around the switch, apart from each other.
    const auto& items = s.menu->emotes.gameObject().GetComponent<RadialMenuPanel>()->items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Vec3 at = RadialMenuPanel::RingPlace(i, items.size(), 92);
        EXPECT_NEAR(items[i]->rect.x, at.x, 0.01f);
        EXPECT_NEAR(items[i]->rect.y, at.y, 0.01f);
    }

    pressL();
    EXPECT_FALSE(s.menu->radial.ON);
    EXPECT_FALSE(ring.GetBool("Open"));
    EXPECT_FALSE(second.GetBool("Open"));
    s.frames(0.5);
    EXPECT_FALSE(s.menu->panel.activeSelf()) << "closed once the buttons are drawn back in";

    s.engine.input().setTextFocus(true);
    pressL();
    EXPECT_FALSE(s.menu->radial.ON) << "an l typed into a text field is a letter";
    s.engine.input().setTextFocus(false);
    s.menu->toggle.Click();
    EXPECT_TRUE(s.menu->radial.ON) << "the switch button opens it too";
}

}  // namespace
}  // namespace kampus::test
