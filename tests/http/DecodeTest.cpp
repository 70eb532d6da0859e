/*
 * Checks how a typed post turns an answer body into a record, or into an error that still carries
 * the body. The two record types at the top are the decoding targets, with their members listed
 * for the decoder by KAMPUS_RECORD. Each table row gives a body, whether it decodes and the record
 * expected; the one parameterized test serves that body from the loopback server and compares the
 * outcome.
 */
#include "tests/http/HttpFixture.h"

namespace kampus::test {

struct ScoreItem {
    std::string name;
    // An item without a score keeps this 0: the list row's {"name":"b"} is expected as {"b", 0}.
    int score = 0;
};
KAMPUS_RECORD(ScoreItem, name, score)

struct ScoreAnswer {
    std::string result, message;
    std::vector<ScoreItem> items;
};
KAMPUS_RECORD(ScoreAnswer, result, message, items)

namespace {

struct DecodeCase {
    const char* name;
    std::string body;
    bool decodes;
    ScoreAnswer expected;  // when it decodes
};
// GoogleTest finds this overload by the argument's type and prints the row's name instead of the
// struct's raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class AnswerDecoding : public HttpTest, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(AnswerDecoding, FollowsTheRecordRules) {
    const DecodeCase& c = GetParam();
    server.answer("/answer", CannedAnswer::of(200, c.body));
    auto out = await(Api::Post<ScoreAnswer>(server.url("/answer"), {{"token", "t"}}));
    ASSERT_EQ(out.continuations, 1);
    // The answer itself arrived with status 200, so a decoding error keeps that status and the
    // unread body for the caller to inspect.
    if (!c.decodes) {
        ASSERT_TRUE(out.error);
        EXPECT_FALSE(out.value);
        EXPECT_EQ(out.error->status, 200);
        EXPECT_EQ(out.error->body, c.body);
        return;
    }
    // The streamed message is evaluated only when the assertion fails, so the missing error is not
    // dereferenced on success.
    ASSERT_TRUE(out.value) << out.error->message;
    EXPECT_EQ(out.value->result, c.expected.result);
    EXPECT_EQ(out.value->message, c.expected.message);
    // This has to stop the test on a mismatch, because the loop indexes the decoded list by the
    // expected size.
    ASSERT_EQ(out.value->items.size(), c.expected.items.size());
    for (std::size_t i = 0; i < c.expected.items.size(); ++i) {
        EXPECT_EQ(out.value->items[i].name, c.expected.items[i].name);
        EXPECT_EQ(out.value->items[i].score, c.expected.items[i].score);
    }
}

// The last argument turns row names into test names, so they must be unique and use just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bodies, AnswerDecoding,
    ::testing::Values(
        DecodeCase{"all_members", R"({"result":"succes","message":"Login berhasil"})", true,
                   {"succes", "Login berhasil", {}}},
        DecodeCase{"missing_member_stays_empty", R"({"result":"succes"})", true, {"succes", "", {}}},
        DecodeCase{"null_member_stays_empty", R"({"result":"failed","message":null})", true, {"failed", "", {}}},
        DecodeCase{"unknown_members_ignored", R"({"extra":{"deep":[1]},"result":"success","token":5})", true,
                   {"success", "", {}}},
        // The outcome word is data: "success" is not turned into the "succes" a caller may test for.
        DecodeCase{"success_is_not_succes", R"({"result":"success"})", true, {"success", "", {}}},
        DecodeCase{"list_of_records", R"({"items":[{"name":"a","score":3},{"name":"b"}]})", true,
                   {"", "", {{"a", 3}, {"b", 0}}}},
        DecodeCase{"empty_list", R"({"items":[]})", true, {}},
        DecodeCase{"empty_object", "{}", true, {}},
        DecodeCase{"wrong_type_text_member", R"({"result":5})", false, {}},
        DecodeCase{"wrong_type_inside_list", R"({"items":[{"name":1}]})", false, {}},
        DecodeCase{"list_where_text_expected", R"({"message":["x"]})", false, {}},
        DecodeCase{"not_json", "<html>500 Internal</html>", false, {}},
        DecodeCase{"truncated_json", R"({"result":"succ)", false, {}},
        DecodeCase{"empty_body", "", false, {}},
        DecodeCase{"array_not_object", R"([{"result":"success"}])", false, {}},
        DecodeCase{"text_not_object", R"("success")", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kampus::test
