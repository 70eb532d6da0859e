// The announcements in the real Buanamain scene: a client that joined its server sees the panel open
// with the API's announcements seven seconds after the scene started, holding the controls, and
// reopens it from the button on the world's interface; the server itself asks for none.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "lms/InformasiManager.h"
#include "platform/record/Record.h"
#include "platform/ui/Button.h"
#include "scenes/SceneBuilders.h"
#include "tests/net-game/GameWorld.h"

namespace kampus::test {
namespace {

const std::string kAnnouncements = record::encode(protocol::InformasiListResponse{
    "success", {{"1", "Selamat datang di kampus", "", "2026-12-01 09:30:00"}}});

std::map<std::string, FakeRoute> informasiRoutes() {
    SceneRegistry::add("Buanamain", scenes::BuildBuanamain);  // before the world starts its server
    return {{protocol::kGetAllInformasiUrl, [](const FakeForm&) { return FakeReply{200, kAnnouncements}; }},
            {protocol::kGetAllInformasiLimitUrl, [](const FakeForm&) { return FakeReply{200, kAnnouncements}; }}};
}

TEST(BuanamainInformasi, OpensAfterTheStartWithTheAnnouncementsAndReopensFromItsButton) {
    FakeApiWorld world(informasiRoutes(), "Buanamain");
    GameClient client;
    client.asGuest("Ayu");
    ASSERT_TRUE(world.joinAll({&client}));
    Engine& engine = client.engine();
    auto* informasi = engine.FindObjectOfType<InformasiManager>(true);
    ASSERT_NE(informasi, nullptr);
    ASSERT_NE(informasi->panel, nullptr);
    const auto engines = world.enginesOf({&client});
    ASSERT_TRUE(stepUntil(engines, [&] { return informasi->panel->activeSelf(); }, kPatience));
    EXPECT_GE(engine.time().time, InformasiManager::kStartDelaySeconds);
    EXPECT_TRUE(GameManager::_instace.of(engine)->_playerDisableControl);
    ASSERT_EQ(informasi->textemp.size(), 1u);
    EXPECT_EQ(informasi->textemp[0]->GetComponent<ui::Text>()->text, "Selamat datang di kampus");
    EXPECT_EQ(world.api().requests(protocol::kGetAllInformasiUrl), 1) << "the client asked once, the server never";

    informasi->panel->FindChild("CloseButton")->GetComponent<ui::Button>()->Click();
    stepFor(engines, 0.1);
    EXPECT_FALSE(informasi->panel->activeSelf());
    EXPECT_FALSE(GameManager::_instace.of(engine)->_playerDisableControl);

    GameObject* button = nullptr;
    for (auto* b : engine.FindObjectsOfType<ui::Button>(true))
        if (b->gameObject().name == "InformasiButton") button = &b->gameObject();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->activeInHierarchy()) << "the world's interface shows it once connected";
    button->GetComponent<ui::Button>()->Click();
    stepFor(engines, 0.1);
    EXPECT_TRUE(informasi->panel->activeSelf());
}

}  // namespace
}  // namespace kampus::test
