// Names a player without an account may take: the scene server asks the API whether a registered
// account carries the name, refuses taken, empty, over-long or control-character names, and leaves
// the player's previous name in place.
#include <gtest/gtest.h>

#include <set>

#include "platform/log/Log.h"
#include "tests/net-game/GameWorld.h"

namespace kampus::test {
namespace {

const std::set<std::string> kAccountNames{"Budi Santoso", "Dr. Sari Wulandari"};

FakeReply checkFullName(const FakeForm& form) {
    const std::string name = form.count("fullname") ? form.at("fullname") : "";
    if (name == "Tidak Boleh") return {200, R"({"result":"failed","message":"Nama tidak dapat dipakai"})"};
    if (name == "Server Rusak") return {500, "{}"};
    return {200, std::string(R"({"result":"success","message":"","taken":")") + (kAccountNames.count(name) ? "1" : "0") +
                     R"("})"};
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct NameCase {
    const char* what;
    std::string name;
    bool taken;         // shown afterwards instead of the previous name
    bool asksTheApi;    // refused names that break the rule are refused before any request
};

const NameCase kCases[] = {
    {"free name", "Tamu Baru", true, true},
    {"an account's full name", "Budi Santoso", false, true},
    {"another account's full name", "Dr. Sari Wulandari", false, true},
    {"forty characters of two bytes each", repeat("\xC3\xA9", 40), true, true},
    {"forty-one characters", repeat("a", 41), false, false},
    {"empty", "", false, false},
    {"a line break", "Tamu\nBaris", false, false},
    {"an escape character", "Tamu\x1b[31m", false, false},
    {"a C1 control character", "Tamu\xC2\x85", false, false},
    {"broken UTF-8", "Tamu\xC3", false, false},
    {"refused by the API", "Tidak Boleh", false, true},
    {"the check fails", "Server Rusak", false, true},
};

TEST(PlayerNameTest, AGuestTakesOnlyFreeWellFormedNamesAndKeepsThePreviousOneOtherwise) {
    FakeApiWorld world({{protocol::kCheckFullNameUrl, checkFullName}});
    GameClient guest, watcher;
    guest.asGuest("Tamu Awal");
    watcher.asGuest("Penonton");
    ASSERT_TRUE(world.joinAll({&guest, &watcher}));
    const auto engines = world.enginesOf({&guest, &watcher});
    PlayerStat* onServer = world.server().playerOf(guest.connectionId());
    ASSERT_NE(onServer, nullptr);
    ASSERT_TRUE(stepUntil(engines, [&] { return onServer->_playerName.value() == "Tamu Awal"; }, kPatience));

    std::string current = "Tamu Awal";
    for (const NameCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const int checksBefore = world.api().requests(protocol::kCheckFullNameUrl);
        Log::Capture log;
        guest.own()->ChangeName(c.name);
        if (c.taken) {
            current = c.name;
            ASSERT_TRUE(stepUntil(engines, [&] {
                auto* seen = watcher.playerOf(guest.connectionId());
                return seen && seen->_playerName.value() == current;
            }, kPatience)) << "another player sees the new name";
        } else {
            ASSERT_TRUE(stepUntil(engines, [&] { return log.contains("refused") || log.contains("Error Checking"); },
                                  kPatience));
            stepFor(engines, 0.3);  // anything sent would reach the other player by now
            EXPECT_EQ(onServer->_playerName.value(), current);
            EXPECT_EQ(watcher.playerOf(guest.connectionId())->_playerName.value(), current);
        }
        EXPECT_EQ(world.api().requests(protocol::kCheckFullNameUrl) - checksBefore, c.asksTheApi ? 1 : 0);
    }
}

}  // namespace
}  // namespace kampus::test
