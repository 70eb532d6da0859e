// The local player's interaction parts in a real world scene with a server and two clients: the
// look-at ray lives only on the owning client (and names the current player and the use button's
// player there), looks from the eye past the own body, and a wave from the emote menu is seen by
// the other client.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "player/ButtonEmote.h"
#include "player/ButtonInteractHelper.h"
#include "player/PlayerRaycast.h"
#include "player/UIClickable3D.h"
#include "tests/net-game/GameWorld.h"

namespace kampus::test {
namespace {

using Triggers = std::vector<std::string>;

class PlayerInteractionTest : public OneServerWorld {
protected:
    void SetUp() override {
        first.asGuest("Satu");
        second.asGuest("Dua");
        ASSERT_TRUE(joinAll({&first, &second}));
    }
    static GameManager& game(GameClient& c) { return *GameManager::_instace.of(c.engine()); }
    std::vector<Engine*> engines() { return enginesOf({&first, &second}); }

    GameClient first, second;
};

TEST_F(PlayerInteractionTest, TheLookAtRayRunsOnTheOwningClientOnly) {
    PlayerRaycast* own = first.own()->gameObject().GetComponent<PlayerRaycast>();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->enabled());
    EXPECT_EQ(game(first)._currentPlayer, &first.own()->gameObject());
    GameObject* useButton = game(first).ButtonInteract;
    ASSERT_NE(useButton, nullptr) << "the world's interface has a use button";
    auto* helper = useButton->GetComponent<ButtonInteractHelper>();
    ASSERT_NE(helper, nullptr) << "the use button gets its helper";
    EXPECT_EQ(helper->Player, own);

    PlayerRaycast* observed = first.playerOf(second.connectionId())->gameObject().GetComponent<PlayerRaycast>();
    ASSERT_NE(observed, nullptr);
    EXPECT_FALSE(observed->enabled()) << "another player's copy looks at nothing";
    EXPECT_EQ(game(second)._currentPlayer, &second.own()->gameObject());

    // Something usable two steps in front of the eye shows its tooltip on the world's interface.
    stepFor(engines(), 1.0);  // the body stands on the spawn point
    ASSERT_NE(own->_FpsCamera, nullptr);
    const GameObject& eye = own->_FpsCamera->gameObject();
    auto& lamp = first.engine().CreateObject("Lampu");
    lamp.localPosition = eye.position() + eye.forward() * 2;
    lamp.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    lamp.AddComponent<UIClickable3D>().InteractToolip = "Nyalakan lampu";
    stepFor(engines(), 0.1);
    ASSERT_NE(game(first)._toolTipText, nullptr);
    EXPECT_EQ(game(first)._toolTipText->text, "Nyalakan lampu");
    EXPECT_TRUE(own->isCanInteract);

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
