/*
 * Checks which continuation runs when a call fails or nearly fails: error statuses, an unreachable
 * server, an address that is not a web one, line breaks in headers, redirects and oversized
 * answers. Each test sets up the loopback server if it needs an answer, makes the call and waits
 * for an outcome that holds a value or an error and counts the continuations. Where a request must
 * not be sent or followed, the server's request count is the evidence.
 */
#include <fstream>

#include "tests/http/HttpFixture.h"

namespace kampus::test {

struct ResultOnly {
    std::string result;
};
KAMPUS_RECORD(ResultOnly, result)

namespace {

// The rows meet at the boundary: 399 still counts as success, 400 is an error.
struct StatusCase {
    int status;
    bool succeeds;
};

class StatusOutcome : public HttpTest, public ::testing::WithParamInterface<std::tuple<StatusCase, const char*>> {
protected:
    // Runs the named call against `uri`; true with an empty error when the success continuation ran.
    std::pair<bool, HttpError> call(const std::string& kind, const std::string& uri) {
        // Generic because the calls return outcomes with different value types; each is reduced to
        // whether a value came and to the error, which is a default HttpError on success.
        const auto settle = [](auto out) -> std::pair<bool, HttpError> {
            EXPECT_EQ(out.continuations, 1);
            return {out.value.has_value(), out.error.value_or(HttpError{})};
        };
        if (kind == "Api::PostRaw") return settle(await(Api::PostRaw(uri, {{"a", "b"}})));
        if (kind == "Api::Get") return settle(await(Api::Get(uri)));
        if (kind == "Http::GetText") return settle(await(Http::GetText(uri)));
        if (kind == "Http::PostJson") return settle(await(Http::PostJson(uri, "{}", {})));
        // A call name added to the table without a branch above fails here instead of passing
        // untested.
        ADD_FAILURE() << "unknown call " << kind;
        return {false, {}};
    }
};

TEST_P(StatusOutcome, FourHundredAndAboveRunOnlyTheErrorContinuation) {
    const auto [c, kind] = GetParam();
    server.answer("/s", CannedAnswer::of(c.status, R"({"result":"x"})"));
    const auto [succeeded, error] = call(kind, server.url("/s"));
    EXPECT_EQ(succeeded, c.succeeds);
    if (!c.succeeds) {
        EXPECT_EQ(error.message, "HTTP " + std::to_string(c.status));
        EXPECT_EQ(error.status, c.status);
        EXPECT_EQ(error.body, R"({"result":"x"})");
    }
}

// Six statuses times four kinds of call make 24 tests.
INSTANTIATE_TEST_SUITE_P(
    Statuses, StatusOutcome,
    ::testing::Combine(::testing::Values(StatusCase{500, false}, StatusCase{404, false}, StatusCase{429, false},
                                         StatusCase{400, false}, StatusCase{399, true}, StatusCase{201, true}),
                       ::testing::Values("Api::PostRaw", "Api::Get", "Http::GetText", "Http::PostJson")),
    [](const auto& info) {
        std::string kind = std::get<1>(info.param);
        // Test names may not contain colons, so 500 with "Api::PostRaw" becomes "500_ApiPostRaw".
        std::erase_if(kind, [](char ch) { return ch == ':'; });
        return std::to_string(std::get<0>(info.param).status) + "_" + kind;
    });

TEST_F(HttpTest, ErrorStatusNeverReachesTheDecoder) {
    // The body would fit ResultOnly, so getting "HTTP 500" shows that the status decides before
    // the body is looked at.
    server.answer("/s", CannedAnswer::of(500, R"({"result":"success"})"));
    auto out = await(Api::Post<ResultOnly>(server.url("/s"), {}));
    ASSERT_EQ(out.continuations, 1);
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->message, "HTTP 500");
}

TEST_F(HttpTest, UnreachableServerRunsTheErrorContinuationWithTheTransportText) {
    const std::string uri = "http://127.0.0.1:" + std::to_string(freePort()) + "/play/api/token.php";
    auto raw = await(Api::PostRaw(uri, {{"email", "a"}}));
    ASSERT_EQ(raw.continuations, 1);
    ASSERT_TRUE(raw.error);
    EXPECT_FALSE(raw.value);
    // Status 0 tells a failure without any HTTP answer from one the server reported.
    EXPECT_EQ(raw.error->status, 0);
    // The first letter is left out so that both "Connect" and "connect" match.
    EXPECT_NE(raw.error->message.find("onnect"), std::string::npos) << raw.error->message;

    auto text = await(Http::GetText(uri));
    ASSERT_TRUE(text.error);
    EXPECT_FALSE(text.value);
}

TEST_F(HttpTest, OnlyWebAddressesAreFetched) {
    const std::string path = (dir / "secret.txt").string();
    // The file really exists, so a client that accepted file addresses would deliver its text as a
    // value. The temporary stream closes at the end of this statement, so the text is written
    // before the call.
    std::ofstream(path) << "not for the network";
    auto out = await(Http::GetText("file://" + path));
    ASSERT_TRUE(out.error);
    EXPECT_FALSE(out.value);
}

TEST_F(HttpTest, AHeaderWithALineBreakIsRefusedBeforeAnythingIsSent) {
    // A token that came back from a server must not be able to add headers of its own.
    engine.prefs().SetString("token", "abc\r\nX-Injected: 1");
    auto api = await(Api::PostRaw(server.url("/p"), {}));
    ASSERT_TRUE(api.error);
    EXPECT_FALSE(api.value);
    // Here the header comes from the caller instead of the stored token, and a bare line feed is
    // used instead of a carriage return and line feed.
    auto json = await(Http::PostJson(server.url("/j"), "{}", {{"Authorization", "Bearer k\nX-Injected: 1"}}));
    ASSERT_TRUE(json.error);
    EXPECT_EQ(server.requestCount(), 0u);

    // The same post without the line break is the first one counted, which ties the refusals above
    // to the line break.
    engine.prefs().SetString("token", "abc");  // the accepted twin
    EXPECT_TRUE(await(Api::PostRaw(server.url("/p"), {})).value);
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(HttpTest, APostIsNeverRedirectedAndAGetFollows) {
    server.answer("/moved", CannedAnswer::of(302, "moved", "text/plain").redirectTo("/target"));
    server.answer("/target", CannedAnswer::of(200, "the target", "text/plain"));

    auto post = await(Api::PostRaw(server.url("/moved"), {{"a", "b"}}));
    // 302 is below 400, so the caller gets it as a value, and a count of 1 shows that the target
    // was not asked.
    ASSERT_TRUE(post.value);
    EXPECT_EQ(post.value->status, 302);
    EXPECT_EQ(server.requestCount(), 1u);

    auto get = await(Http::GetText(server.url("/moved")));
    ASSERT_TRUE(get.value);
    EXPECT_EQ(*get.value, "the target");
    // One request from the post and two from the get, /moved and then /target, so index 2 is the
    // followed one.
    ASSERT_EQ(server.requestCount(), 3u);
    EXPECT_EQ(server.received()[2].target, "/target");
}

struct SizeCase {
    const char* name;
    std::size_t bytes;
    bool chunked;
    bool accepted;
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

// An announced size is known before the body starts, a chunked one only as bytes arrive, so both
// are tried at the limit and one byte above it.
class AnswerSize : public HttpTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(AnswerSize, AnswersAboveTheLimitAreErrors) {
    const SizeCase& c = GetParam();
    CannedAnswer big = CannedAnswer::of(200, std::string(c.bytes, 'x'), "application/octet-stream");
    // sentChunked() works just on an rvalue. Both branches move from big, but only the chosen one
    // runs.
    server.answer("/big", c.chunked ? std::move(big).sentChunked() : std::move(big));
    auto out = await(Http::GetBytes(server.url("/big")));
    ASSERT_EQ(out.continuations, 1);
    if (c.accepted) {
        ASSERT_TRUE(out.value) << out.error->message;
        EXPECT_EQ(out.value->size(), c.bytes);
    } else {
        ASSERT_TRUE(out.error);
        // The text is a literal while the sizes come from kMaxAnswerBytes, so a new limit that
        // changes the message needs a change here too.
        EXPECT_EQ(out.error->message, "answer larger than 64 MiB");
    }
}

constexpr std::size_t kLimit = HttpLimits::kMaxAnswerBytes;
INSTANTIATE_TEST_SUITE_P(Limits, AnswerSize,
                         ::testing::Values(SizeCase{"announced_at_limit", kLimit, false, true},
                                           SizeCase{"announced_over_limit", kLimit + 1, false, false},
                                           SizeCase{"chunked_at_limit", kLimit, true, true},
                                           SizeCase{"chunked_over_limit", kLimit + 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kampus::test
