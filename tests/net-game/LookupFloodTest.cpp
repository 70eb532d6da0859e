// A client repeating GetRole cannot make the scene server flood kampus-api: per connection at most
// one role and one user-information request run at a time, and repeats are answered from the
// server's last answer.
#include <gtest/gtest.h>

#include "tests/net-game/GameWorld.h"

namespace kampus::test {
namespace {

constexpr const char* kRoleUrl = "getuserrole.php";
constexpr const char* kUserInfoUrl = "getuserinfo.php";

std::string tokenOf(const FakeForm& form) { return form.count("token") ? form.at("token") : ""; }

std::map<std::string, FakeRoute> accountRoutes() {
    return {
        {kRoleUrl,
         [](const FakeForm& f) {
             return FakeReply{200, R"({"result":"success","message":"","role":"Role )" + tokenOf(f) + R"("})"};
         }},
        {kUserInfoUrl,
         [](const FakeForm& f) {
             return FakeReply{200, R"({"result":"succes","nama_lengkap":"Akun )" + tokenOf(f) + R"("})"};
         }},
    };
}

class LookupFloodTest : public ::testing::Test {
protected:
    LookupFloodTest() : world(accountRoutes()) {}
    void SetUp() override {
        // A guest (no stored token: its own client asks the API nothing) whose calls are the flood.
        client.asGuest("Tamu");
        ASSERT_TRUE(world.joinAll({&client}));
        onServer = world.server().playerOf(client.connectionId());
        ASSERT_NE(onServer, nullptr);
    }
    std::vector<Engine*> engines() { return world.enginesOf({&client}); }
    void flood(const std::function<std::string(int)>& token, int calls) {
        for (int i = 0; i < calls; ++i) client.own()->GetRole(token(i));
    }

    FakeApiWorld world;
    GameClient client;
    PlayerStat* onServer = nullptr;
};

TEST_F(LookupFloodTest, RepeatsOfOneTokenMakeOneRoleAndOneUserInformationRequest) {
    flood([](int) { return std::string("tok-a"); }, 190);
    ASSERT_TRUE(stepUntil(engines(), [&] { return onServer->_playerRole.value() == "Role tok-a"; }, kPatience));
    ASSERT_TRUE(stepUntil(engines(), [&] { return onServer->_playerName.value() == "Akun tok-a"; }, kPatience));
    flood([](int) { return std::string("tok-a"); }, 190);  // and again, after the answers are held
    stepFor(engines(), 2.0);
    EXPECT_EQ(world.api().requests(kRoleUrl), 1);
    EXPECT_EQ(world.api().requests(kUserInfoUrl), 1);
    EXPECT_EQ(onServer->_playerRole.value(), "Role tok-a");
}

TEST_F(LookupFloodTest, EverNewTokensWaitForTheRunningRequestAndOnlyTheNewestIsLookedUp) {
    flood([](int i) { return "tok-" + std::to_string(i); }, 190);
    ASSERT_TRUE(stepUntil(engines(), [&] { return onServer->_playerRole.value() == "Role tok-189"; }, kPatience));
    stepFor(engines(), 2.0);
    // The first token's request was running when the others arrived; of those only the last is asked.
    EXPECT_EQ(world.api().requests(kRoleUrl), 2);
    EXPECT_EQ(world.api().requests(kUserInfoUrl), 2);
    EXPECT_EQ(onServer->_playerRole.value(), "Role tok-189");
}

}  // namespace
}  // namespace kampus::test
