// The class-room window in the real Buanamain scene: a player who joined its server opens it from
// the world's "Ruang Kelas" button, gets the join page only (a guest is no lecturer), and a room
// that is ready takes them through the loader scene with the room's code and password stored.
#include <gtest/gtest.h>

#include "classroom/ClassRoomPanelManager.h"
#include "core/GameManager.h"
#include "platform/record/Record.h"
#include "platform/ui/Button.h"
#include "scenes/SceneBuilders.h"
#include "tests/net-game/GameWorld.h"

namespace kampus::test {
namespace {

const std::string kReadyRoom = record::encode(protocol::ClassRoomInfo{
    "success", "", "127.0.0.1", "dosen1", "7790", "", "K7QX2M", "r9Tz4w"});

std::map<std::string, FakeRoute> roomRoutes() {
    SceneRegistry::add("Buanamain", scenes::BuildBuanamain);  // before the world starts its server
    SceneRegistry::add("LoaderScene", scenes::BuildLoaderScene);
    return {{protocol::kGetClassRoomInfoUrl, [](const FakeForm& form) {
                 const bool known = form.count("room_meet_code") && form.at("room_meet_code") == "K7QX2M";
                 return FakeReply{200, known ? kReadyRoom : R"({"result":"failed","message":""})"};
             }}};
}

ui::Button* buttonNamed(Engine& engine, const std::string& name) {
    for (auto* b : engine.FindObjectsOfType<ui::Button>(true))
        if (b->gameObject().name == name) return b;
    return nullptr;
}

TEST(BuanamainClassRoom, TheWorldButtonOpensTheJoinPageAndAReadyRoomIsEntered) {
    FakeApiWorld world(roomRoutes(), "Buanamain");
    GameClient client;
    client.asGuest("Ayu");
    ASSERT_TRUE(world.joinAll({&client}));
    Engine& engine = client.engine();
    const auto engines = world.enginesOf({&client});
    auto* rooms = engine.FindObjectOfType<ClassRoomPanelManager>(true);
    ASSERT_NE(rooms, nullptr);

    ui::Button* open = buttonNamed(engine, "RuangKelas");
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(stepUntil(engines, [&] { return open->gameObject().activeInHierarchy(); }, kPatience))
        << "the world's interface shows it once connected";
    EXPECT_EQ(open->label, "Ruang Kelas");
    ASSERT_TRUE(open->Click());
    stepFor(engines, 0.1);
    EXPECT_TRUE(rooms->panelmain->activeSelf());
    EXPECT_TRUE(GameManager::_instace.of(engine)->_playerDisableControl);
    EXPECT_FALSE(rooms->btnCreate->gameObject().activeSelf());
    EXPECT_TRUE(rooms->tinputCode->gameObject().activeInHierarchy());

    rooms->tinputCode->text = "K7QX2M";
    rooms->tinputPw->text = "r9Tz4w";
    ASSERT_TRUE(rooms->btnjoinroom->Click());
    ASSERT_TRUE(stepUntil(engines, [&] { return engine.scenes().activeSceneName() == "LoaderScene"; }, kPatience));
    EXPECT_EQ(engine.prefs().GetString("room_meet_code"), "K7QX2M");
    EXPECT_EQ(engine.prefs().GetString("room_meet_pw"), "r9Tz4w");
    EXPECT_EQ(engine.prefs().GetString("targetScene"), "RuangKelas");
}

}  // namespace
}  // namespace kampus::test
