// The local player's interaction parts in a real world scene with a server and two clients: the
// look-at ray lives only on the owning client (and names the current player and the use button's
// player there), and a wave from the emote menu is seen by the other client.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/ui/Button.h"
#include "player/ButtonEmote.h"
#include "player/ButtonInteractHelper.h"
#include "player/PlayerRaycast.h"
#include "tests/net-game/GameWorld.h"

namespace kampus::test {
namespace {

using Triggers = std::vector<std::string>;

class PlayerInteractionTest : public OneServerWorld {
protected:
    void SetUp() override {
        first.asGuest("Satu");
        second.asGuest("Dua");
        first.enter(kScene);
        second.enter(kScene);
        // The use button of the world's interface, there before the player arrives.
        useButton = &first.engine().CreateObject("ButtonInteract");
        useButton->AddComponent<ui::Button>();
        game(first).ButtonInteract = useButton;
        ASSERT_TRUE(stepUntil(engines(), [&] { return first.players().size() == 2 && second.players().size() == 2; },
                              kPatience));
    }
    static GameManager& game(GameClient& c) { return *GameManager::_instace.of(c.engine()); }
    std::vector<Engine*> engines() { return enginesOf({&first, &second}); }

    GameClient first, second;
    GameObject* useButton = nullptr;
};

TEST_F(PlayerInteractionTest, TheLookAtRayRunsOnTheOwningClientOnly) {
    PlayerRaycast* own = first.own()->gameObject().GetComponent<PlayerRaycast>();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->enabled());
    EXPECT_EQ(game(first)._currentPlayer, &first.own()->gameObject());
    auto* helper = useButton->GetComponent<ButtonInteractHelper>();
    ASSERT_NE(helper, nullptr) << "the use button gets its helper";
    EXPECT_EQ(helper->Player, own);

    PlayerRaycast* observed = first.playerOf(second.connectionId())->gameObject().GetComponent<PlayerRaycast>();
    ASSERT_NE(observed, nullptr);
    EXPECT_FALSE(observed->enabled()) << "another player's copy looks at nothing";
    EXPECT_EQ(game(second)._currentPlayer, &second.own()->gameObject());

    stepFor(enginesOf({&first}), 0.2);
    for (PlayerStat* p : {server.playerOf(first.connectionId()), server.playerOf(second.connectionId())}) {
        ASSERT_NE(p, nullptr);
        auto* ray = p->gameObject().GetComponent<PlayerRaycast>();
        ASSERT_NE(ray, nullptr);
        EXPECT_FALSE(ray->enabled()) << "the server's copy looks at nothing";
    }
}

TEST_F(PlayerInteractionTest, AWaveFromTheEmoteMenuIsSeenByTheOtherClient) {
    ButtonEmote* emotes = game(first).ButtonEmote;
    ASSERT_NE(emotes, nullptr);
    EXPECT_EQ(emotes->playerStat, first.own()) << "the owner's PlayerStat named itself";
    EXPECT_EQ(game(second).ButtonEmote->playerStat, second.own()) << "observer copies do not";
    emotes->PlayWave();
    PlayerStat& seen = *second.playerOf(first.connectionId());
    ASSERT_TRUE(stepUntil(engines(), [&] {
        return seen._animator[0]->animator->pendingTriggers() == Triggers{"Wave"} &&
               seen._animator[1]->animator->pendingTriggers() == Triggers{"Wave"};
    }, kPatience));
}

}  // namespace
}  // namespace kampus::test
