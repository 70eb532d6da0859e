// The skin dressed on the avatar screen is what every client shows on that player's body.
#include <gtest/gtest.h>

#include "platform/kit/CharacterModel.h"
#include "tests/net-game/GameWorld.h"

namespace kampus::test {
namespace {

// Dresses one guest in skin 3, lets a second guest join the same world, and waits until both
// clients show that skin on the first guest's body. The name check is faked to answer that the
// name is free, so that guests can enter under the names they give.
FakeReply freeName(const FakeForm&) { return {200, R"({"result":"success","message":"","taken":"0"})"}; }

TEST(AvatarSkinTest, EveryClientShowsTheSkinThePlayerDressed) {
    FakeApiWorld world({{protocol::kCheckFullNameUrl, freeName}});
    GameClient dressed, watcher;
    protocol::PlayerAvatarData look;
    look.SkinColor = 3;
    look.Gender = 1;
    dressed.asGuest("Kulit Sawo");
    dressed.dress(look);
    watcher.asGuest("Penonton");
    ASSERT_TRUE(world.joinAll({&dressed, &watcher}));
    const auto engines = world.enginesOf({&dressed, &watcher});
    // Looks the dressed player up by connection id in the given client's own world. The skin
    // counts only if the current body is the female one chosen with Gender 1; a missing player or
    // another body gives -1, which can never pass for skin 3.
    const auto skinShownBy = [&](GameClient& client) {
        PlayerStat* p = client.playerOf(dressed.connectionId());
        const kit::CharacterModel* body = p ? avatarOf(*p).curent : nullptr;
        return body && body == avatarOf(*p).female ? body->skinIndex() : -1;
    };
    ASSERT_TRUE(stepUntil(engines, [&] { return skinShownBy(watcher) == 3 && skinShownBy(dressed) == 3; }, kPatience))
        << "watcher shows skin " << skinShownBy(watcher) << ", the owner " << skinShownBy(dressed);
}

}  // namespace
}  // namespace kampus::test
