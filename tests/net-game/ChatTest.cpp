// The scene chat between two players on a real scene server: lines reach everyone in one order under
// the sender's own name, shown as typed; the list keeps the newest 15 lines; lines that arrive while
// the panel is closed are counted; Return sends and Tab opens; over-long and too frequent lines are
// refused by the server.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/ui/RichText.h"
#include "player/ChatSystem.h"
#include "tests/net-game/GameWorld.h"

namespace kampus::test {
namespace {

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

class ChatTest : public OneServerWorld {
protected:
    ChatTest() {
        ani.asGuest("Ani");
        budi.asGuest("Budi");
    }

    void SetUp() override {
        ASSERT_TRUE(joinAll({&ani, &budi}));
        ASSERT_TRUE(stepUntil(engines(), [&] {
            for (auto* c : {&ani, &budi}) {
                PlayerStat* p = server.playerOf(c->connectionId());
                if (!p || p->_playerName.value().empty()) return false;
            }
            return true;
        }, kPatience)) << "the server knows both names";
    }

    std::vector<Engine*> engines() { return enginesOf({&ani, &budi}); }
    static ChatSystem& chatOf(GameClient& c) { return *c.engine().FindObjectOfType<ChatSystem>(true); }

    // What the chat list shows, oldest first.
    static std::vector<std::string> shown(GameClient& c) {
        std::vector<std::string> out;
        for (GameObject* line : chatOf(c)._chatQuee) out.push_back(ui::shownText(*line->GetComponent<ConversationManager>()->_msg));
        return out;
    }

    // Types `text` into the chat field and sends it.
    static void type(GameClient& c, const std::string& text) {
        chatOf(c)._textChat->text = text;
        chatOf(c).sendMsg();
    }

    // Steps until `c` shows `lines` lines.
    bool untilShown(GameClient& c, std::size_t lines) {
        return stepUntil(engines(), [&] { return shown(c).size() == lines; }, kPatience);
    }

    GameClient ani, budi;
};

TEST_F(ChatTest, LinesReachBothPlayersInTheSameOrderAndTheFieldIsCleared) {
    type(ani, "halo semua");
    EXPECT_EQ(chatOf(ani)._textChat->text, "");
    type(budi, "halo Ani");
    type(ani, "apa kabar?");
    type(ani, "");  // an empty field sends nothing
    ASSERT_TRUE(untilShown(ani, 3));
    ASSERT_TRUE(untilShown(budi, 3));
    stepFor(engines(), 0.5);
    EXPECT_EQ(shown(ani), shown(budi));
    const auto lines = shown(ani);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Ani :halo semua");
    EXPECT_EQ(lines[2], "Ani :apa kabar?");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Budi :halo Ani"), lines.end());
}

TEST_F(ChatTest, ReturnSendsTheTypedLineAndFocusesTheFieldAndTabOpensThePanel) {
    ChatSystem& chat = chatOf(ani);
    auto tap = [&](Key key) {
        ani.engine().input().press(key);
        stepFor(engines(), 0.05);
        ani.engine().input().release(key);
        stepFor(engines(), 0.05);
    };
    tap(Key::Return);
    EXPECT_TRUE(chat._textChat->focused) << "an empty field still gets the focus";
    chat._textChat->focused = false;
    chat._textChat->text = "lewat Enter";
    tap(Key::Return);
    EXPECT_EQ(chat._textChat->text, "");
    EXPECT_TRUE(chat._textChat->focused);
    ASSERT_TRUE(untilShown(budi, 1));
    stepFor(engines(), 0.5);
    EXPECT_EQ(shown(budi), std::vector<std::string>{"Ani :lewat Enter"}) << "the empty field sent nothing";

    ASSERT_FALSE(chat.isUserTyping);
    tap(Key::Tab);
    EXPECT_TRUE(chat.isUserTyping);
    EXPECT_TRUE(chat.chatPanel->activeSelf());
}

TEST_F(ChatTest, ALineIsShownUnderItsRealSenderWhateverNameItClaimsAndExactlyAsTyped) {
    chatOf(ani).RpcSend("Budi", "aku Budi");
    type(ani, "<color=red>merah</color> <b>tebal");
    ASSERT_TRUE(untilShown(budi, 2));
    EXPECT_EQ(shown(budi), (std::vector<std::string>{"Ani :aku Budi", "Ani :<color=red>merah</color> <b>tebal"}));
    // The sender's name alone is bold.
    EXPECT_EQ(ui::parseRichText(chatOf(budi)._lastChat->GetComponent<ConversationManager>()->_msg->text).at(0).size(), 2u);
}

TEST_F(ChatTest, TheSixteenthLineRemovesTheFirst) {
    for (int i = 1; i <= 16; ++i) {
        type(ani, "baris " + std::to_string(i));
        stepFor(engines(), 2.1);  // within the rate a player may chat at
    }
    ASSERT_TRUE(stepUntil(engines(), [&] { return !shown(budi).empty() && shown(budi).back() == "Ani :baris 16"; },
                          kPatience));
    stepFor(engines(), 0.1);  // removed lines are gone at the end of a frame
    const auto lines = shown(budi);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines.front(), "Ani :baris 2");
    EXPECT_EQ(chatOf(budi)._chatRootSpawn->childCount(), 15u);
}

TEST_F(ChatTest, LinesArrivingWhileThePanelIsClosedAreCountedUntilItOpens) {
    ChatSystem& chat = chatOf(budi);
    ASSERT_FALSE(chat.isUserTyping);
    for (const char* line : {"satu", "dua", "tiga"}) type(ani, line);
    ASSERT_TRUE(untilShown(budi, 3));
    stepFor(engines(), 0.1);
    EXPECT_EQ(chat.text_unread->text, "3");

    chat.SwitchChat();
    EXPECT_TRUE(chat.isUserTyping);
    EXPECT_TRUE(chat.chatPanel->activeSelf());
    stepFor(engines(), 0.1);
    EXPECT_EQ(chat.chat_notread, 0);
    type(ani, "empat");
    ASSERT_TRUE(untilShown(budi, 4));
    EXPECT_EQ(chat.chat_notread, 0) << "lines read while open are not counted";

    chat.SwitchChat();
    EXPECT_FALSE(chat.chatPanel->activeSelf());
    type(ani, "lima");
    ASSERT_TRUE(untilShown(budi, 5));
    stepFor(engines(), 0.1);
    EXPECT_EQ(chat.text_unread->text, "1");
}

TEST_F(ChatTest, OverLongAndMalformedLinesAreRefused) {
    struct Case {
        const char* what;
        std::string line;
        bool relayed;
    };
    const Case cases[] = {
        {"200 characters of two bytes each", repeat("\xC3\xA9", 200), true},
        {"201 characters", repeat("a", 201), false},
        {"a line break that could pose as another sender's line", "hai\nBudi :bohong", false},
        {"broken UTF-8", "hai\xC3", false},
    };
    std::size_t expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::Capture log;
        chatOf(ani).RpcSend("Ani", c.line);
        type(ani, "penanda");  // lines arrive in order: once this shows, the one before was decided
        expected += c.relayed ? 2 : 1;
        ASSERT_TRUE(untilShown(budi, expected));
        EXPECT_EQ(shown(budi)[expected - 2 + (c.relayed ? 0 : 1)], c.relayed ? "Ani :" + c.line : "Ani :penanda");
        EXPECT_EQ(log.contains("refused a chat line"), !c.relayed);
        stepFor(engines(), 4.1);  // two lines' worth of the rate back
    }
}

TEST_F(ChatTest, LinesOverThePlayersRateAreDroppedQuietlyAndLoggedOnce) {
    Log::Capture log;
    for (int i = 1; i <= 8; ++i) type(ani, "cepat " + std::to_string(i));
    ASSERT_TRUE(untilShown(budi, 5));
    type(budi, "giliran Budi");  // another player's rate is his own
    ASSERT_TRUE(untilShown(ani, 6));
    stepFor(engines(), 0.5);
    std::vector<std::string> fromAni;
    for (const auto& line : shown(budi))
        if (line.starts_with("Ani :")) fromAni.push_back(line);
    ASSERT_EQ(fromAni.size(), 5u);
    EXPECT_EQ(fromAni.back(), "Ani :cepat 5");
    EXPECT_EQ(log.count("too fast"), 1);

    stepFor(engines(), 10);
    type(ani, "sudah pelan");
    ASSERT_TRUE(untilShown(budi, 7));
    EXPECT_EQ(shown(budi).back(), "Ani :sudah pelan");
}

}  // namespace
}  // namespace kampus::test
