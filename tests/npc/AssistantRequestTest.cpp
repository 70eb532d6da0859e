/*
 * Drives the assistant's panel through whole questions against the fake chat service and checks
 * both ends: the request that arrives, and what the panel, the dialogue box and the log show
 * afterwards. A test sets the service's answer first, then fills the input field and calls Send,
 * then pumps the engine until canSend is true again. From there a reply takes one of three paths:
 * plain text is spoken, a reply marked [buka] opens an app instead, and a failure keeps the panel
 * open with the question in it. The marked replies and the failures run as parameterised suites on
 * the same fixture, which is built anew for each test.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "tests/npc/AssistantFixture.h"

namespace kampus {
namespace {

using Json = nlohmann::ordered_json;

// AssistantFixture is joined to the gtest base here. Test bodies are members of derived classes,
// so they still reach its protected members.
class AssistantRequestTest : public ::testing::Test, protected test::AssistantFixture {};

TEST_F(AssistantRequestTest, TheQuestionArrivesIntactInTheDocumentedBody) {
    // Holds the characters that careless JSON building breaks: quotes, a newline, a tab, a
    // backslash and a letter outside ASCII.
    const std::string question = "Siapa \"kepala\" kampus?\nBaris kedua\t\\ selesai é";
    chat.reply("Halo");
    ASSERT_TRUE(ask(question));
    const auto received = chat.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].authorization, std::string("Bearer ") + kKey);
    EXPECT_EQ(received[0].contentType, "application/json");

    const Json body = Json::parse(received[0].body);
    // ordered_json keeps members in the order of insertion, so the order of the assignments below
    // is part of the check. So is writing 1 and not 1.0, since the two dump differently.
    Json expected = Json::object();
    expected["model"] = "gpt-3.5-turbo-16k";
    expected["messages"] = Json::array({Json{{"role", "system"}, {"content", kPrompt}},
                                        Json{{"role", "user"}, {"content", question}}});
    expected["temperature"] = 1;
    expected["max_tokens"] = 256;
    expected["top_p"] = 1;
    expected["frequency_penalty"] = 0;
    expected["presence_penalty"] = 0;
    // The dumps compare member order and number types as well as the values.
    EXPECT_EQ(body.dump(), expected.dump());
}

TEST_F(AssistantRequestTest, TheReplyIsSpokenAndThePanelCloses) {
    const std::string reply = "Kampus buka jam 8 pagi.";
    chat.reply(reply);
    Log::Capture log;
    gpt->tInput->text = "Jam berapa kampus buka?";
    // Send is called directly and not through ask, so that the waiting state can be checked before
    // any pumping lets the answer in.
    gpt->Send();
    EXPECT_TRUE(log.contains("Waiting.."));
    EXPECT_FALSE(gpt->canSend);
    EXPECT_FALSE(sendShown());
    EXPECT_TRUE(spinnerShown());
    ASSERT_TRUE(waitReady());

    EXPECT_TRUE(log.contains("Assistant's Message: " + reply));
    EXPECT_EQ(speech->dialog, reply);
    EXPECT_EQ(gpt->tInput->text, "");
    EXPECT_TRUE(sendShown());
    EXPECT_FALSE(spinnerShown());
    EXPECT_FALSE(panel->activeSelf());
    // The reply has 23 letters at one per kDt, so this runs for 23 steps plus 1.3 seconds of
    // slack.
    runUntil(now() + 1.3 + double(reply.size()) * kDt);
    EXPECT_EQ(box->tName->text, "Asisten");
    EXPECT_EQ(typed(), reply);
}

TEST_F(AssistantRequestTest, TwoQuickPressesSendOneRequest) {
    chat.reply("Satu jawaban");
    gpt->tInput->text = "Halo?";
    gpt->Send();
    // Goes straight to Send, so it is the panel itself that must turn the second press down, not
    // just the hidden button.
    gpt->Send();
    EXPECT_FALSE(gpt->tSend->Click()) << "the send button is hidden while waiting";
    ASSERT_TRUE(waitReady());
    EXPECT_EQ(chat.received().size(), 1u);
}

TEST_F(AssistantRequestTest, WithoutAKeyNothingIsSentAndThePanelSaysSoAtOnce) {
    gpt->apiKey.clear();
    auto& errorLine = panel->AddChild("ErrorLine").AddComponent<ui::Text>();
    gpt->errorLine = &errorLine;
    // An answer is ready all the same, so a request sent by mistake would reach a working service
    // and be recorded.
    chat.reply("never asked");
    Log::Capture log;
    gpt->tInput->text = "Halo?";
    gpt->Send();
    EXPECT_EQ(errorLine.text, GPTManager::kNoKeyMessage) << "shown in the same frame as the press";
    EXPECT_TRUE(gpt->canSend);
    EXPECT_TRUE(sendShown());
    EXPECT_FALSE(spinnerShown());
    EXPECT_EQ(gpt->tInput->text, "Halo?") << "the question stays for when a key is set";
    EXPECT_EQ(log.count("Error: "), 1);
    runUntil(now() + 2);
    // Passes only when the pump gives up with nothing received, which leaves a stray request time
    // to arrive.
    EXPECT_FALSE(test::pumpUntil(engine, [&] { return !chat.received().empty(); }, 200)) << "no request leaves the machine";

    gpt->apiKey = kKey;
    ASSERT_TRUE(ask("Halo?"));
    // One request in total also confirms that the earlier press without a key sent none.
    EXPECT_EQ(chat.received().size(), 1u);
    EXPECT_EQ(errorLine.text, "") << "a question that goes out clears the line";
}

// `package` is the whole reply with each [buka] mark and the spaces taken out, not just the word
// after the mark. So "Baik, [buka] com.example.app sekarang" becomes
// "Baik,com.example.appsekarang", and "[buka]com.a[buka] .b" becomes "com.a.b".
struct OpenCase {
    const char* reply;
    const char* package;
};

class AssistantOpenTest : public AssistantRequestTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(AssistantOpenTest, AMarkedReplyOpensTheAppInsteadOfSpeaking) {
    // The box is opened with another line first and asserted to be showing. Otherwise the later
    // check that it is closed would pass without the reply having done anything.
    box->PlayDialog(true, "Asisten", "Halo", false, false, nullptr, false, 0);
    runUntil(now() + 6 * kDt);
    ASSERT_TRUE(boxShown());
    chat.reply(GetParam().reply);
    Log::Capture log;
    ASSERT_TRUE(ask("buka aplikasinya"));
    EXPECT_TRUE(log.contains(std::string("Opening App:") + GetParam().package));
    EXPECT_TRUE(log.contains(std::string("not launching ") + GetParam().package)) << "the desktop only logs";
    EXPECT_FALSE(log.contains("Assistant's Message"));
    EXPECT_EQ(speech->dialog, "");
    EXPECT_FALSE(boxShown()) << "the dialogue box is closed";
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(gpt->tInput->text, "");
    EXPECT_TRUE(sendShown());
    EXPECT_FALSE(spinnerShown());
}

INSTANTIATE_TEST_SUITE_P(Replies, AssistantOpenTest,
                         ::testing::Values(OpenCase{"[buka] com.whatsapp", "com.whatsapp"},
                                           OpenCase{"Baik, [buka] com.example.app sekarang", "Baik,com.example.appsekarang"},
                                           OpenCase{"[buka]com.a[buka] .b", "com.a.b"}));

struct FailureCase {
    const char* name;
    int status;  // 0: nobody listens at the address
    const char* body;
};

class AssistantFailureTest : public AssistantRequestTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AssistantFailureTest, EveryFailureLeavesThePanelReadyWithTheQuestion) {
    const auto& c = GetParam();
    if (c.status == 0) gpt->apiUrl = "http://127.0.0.1:" + std::to_string(test::freePort()) + "/v1/chat/completions";
    else chat.answer(c.status, c.body);
    Log::Capture log;
    ASSERT_TRUE(ask("Pertanyaan saya?"));
    // Exactly one error line: a failure must be neither silent nor reported twice.
    EXPECT_EQ(log.count("Error: "), 1);
    EXPECT_EQ(gpt->tInput->text, "Pertanyaan saya?");
    EXPECT_TRUE(sendShown());
    EXPECT_FALSE(spinnerShown());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(boxShown()) << "nothing is spoken";
    // The question is still in the field, so pressing again needs no retyping. canSend turning
    // false shows that the new request was taken up; its answer is not awaited.
    gpt->Send();
    EXPECT_FALSE(gpt->canSend) << "ready for the next press";
}

// Status 200 alone is no success: three cases carry it with a body that is not JSON, has an empty
// choices list, or has choices of the wrong type. The function at the end names each test after
// its case, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, AssistantFailureTest,
    ::testing::Values(FailureCase{"ServerError", 500, "{}"},
                      FailureCase{"RateLimited", 429, R"({"error":{"message":"Rate limit reached"}})"},
                      FailureCase{"NotJson", 200, "<html>oops</html>"},
                      FailureCase{"NoChoice", 200, R"({"id":"x","choices":[]})"},
                      FailureCase{"WrongTypes", 200, R"({"choices":"none"})"},
                      FailureCase{"Unreachable", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssistantRequestTest, TheKeyAppearsInNoLogLine) {
    Log::Capture log;
    // Made while capturing, so that reading the settings is covered too.
    auto& second = engine.CreateObject("Second").AddComponent<GPTManager>();
    EXPECT_EQ(second.apiKey, kKey);
    // The service sends the key back, first inside a 401 error message and then in a 200 body that
    // is not JSON. Both are texts that an error line might quote, so the key has to be kept out of
    // those lines too.
    const std::string echoed = std::string(R"({"error":{"message":"Incorrect API key provided: )") + kKey + "\"}}";
    chat.answer(401, echoed);
    ASSERT_TRUE(ask("a"));
    chat.answer(200, std::string("Bearer ") + kKey);
    ASSERT_TRUE(ask("b"));
    chat.reply("Halo juga");
    ASSERT_TRUE(ask("c"));
    // Without any captured line the loop below would pass while checking nothing.
    ASSERT_FALSE(log.lines().empty());
    for (const auto& line : log.lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

}  // namespace
}  // namespace kampus
