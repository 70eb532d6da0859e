/*
 * Checks the request the server receives from form posts and other calls: method, target, fields
 * and the Authorization header. The body is read back by decodeFormBody, built on httplib's URL
 * decoder, so fields are compared as pairs and not as encoded text. The token tests store a token
 * in the preferences, make a call, and read the server's record only after the request was counted
 * and the client has nothing in flight.
 */
#include <httplib.h>

#include <functional>

#include "tests/http/HttpFixture.h"

namespace kampus::test {
namespace {

// The server side's own reading of a form body: split, then URL-decode ("+" as space, as servers do).
Form decodeFormBody(const std::string& body) {
    Form form;
    std::size_t start = 0;
    // An empty body gives no pairs. Otherwise start may equal the size once, so a trailing
    // separator counts: "a=b&" gives the pair a=b and then an empty pair.
    while (start <= body.size() && !body.empty()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        const std::size_t eq = pair.find('=');
        // Decoding comes after splitting, so an escaped %26 or %3D inside a value is not taken for
        // a separator. Without "=", the whole piece is the name and the value is empty.
        form.emplace_back(httplib::detail::decode_url(pair.substr(0, eq), true),
                          eq == std::string::npos ? "" : httplib::detail::decode_url(pair.substr(eq + 1), true));
        start = end + 1;
    }
    return form;
}

TEST_F(HttpTest, FormFieldsArriveUnchangedAndInOrderAtTheExactAddress) {
    // The values hold separators, a plus, a percent sign and UTF-8 bytes. A plus sent unescaped
    // would come back as a space, and the repeated "email" would be lost if the fields went
    // through a map.
    const Form form{{"email", "a&b=c@kampus.id"},
                    {"password", "p+ss w%rd=&"},
                    {"nama_lengkap", "D\xC3\xA9wi \xE5\x90\x8D\xE5\x89\x8D"},
                    {"empty", ""},
                    {"user_id", "42"},
                    {"email", "second value of a repeated name"}};
    auto out = await(Api::PostRaw(server.url("/play/api/token.php"), form));
    ASSERT_TRUE(out.value) << out.error->message;
    EXPECT_EQ(out.value->status, 200);

    const auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].target, "/play/api/token.php");  // no query string added
    EXPECT_EQ(got[0].header("Content-Type"), std::vector<std::string>{"application/x-www-form-urlencoded"});
    EXPECT_EQ(decodeFormBody(got[0].body), form);
    EXPECT_EQ(out.value->body, got[0].body);  // the echo: the answer body reaches the caller whole
}

TEST_F(HttpTest, AnEmptyFormPostsAnEmptyBody) {
    auto out = await(Api::PostRaw(server.url("/play/api/getserveraddr.php"), {}));
    ASSERT_TRUE(out.value);
    const auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].body, "");
}

struct BearerCase {
    const char* name;
    std::string storedToken;
    // The rows are built before a fixture exists, so each call is stored as a function and given
    // the running server by the test.
    std::function<void(const EchoServer&)> call;
    std::vector<std::string> expectedAuthorization;
};
void PrintTo(const BearerCase& c, std::ostream* os) { *os << c.name; }

class BearerHeader : public HttpTest, public ::testing::WithParamInterface<BearerCase> {};

TEST_P(BearerHeader, PresentExactlyOnApiCallsWhenATokenIsStored) {
    engine.prefs().SetString("token", GetParam().storedToken);
    GetParam().call(server);
    // The calls have no continuation to wait for, so two counters stand in: the server has
    // recorded the request, and the client has finished with the answer.
    ASSERT_TRUE(pumpUntil(engine, [&] { return server.requestCount() == 1 && client().inFlight() == 0; }));
    EXPECT_EQ(server.received()[0].header("Authorization"), GetParam().expectedAuthorization);
}

// At namespace scope, so the lambdas below can use it without a capture.
const MultipartFile kSmallFile{"file", "a.pdf", "application/pdf", {'%', 'P', 'D', 'F'}};

// The Http rows store a token too, yet expect no header, or just the caller's own. The comparison
// covers every Authorization value received, so a stored token added beside the caller's would
// fail.
INSTANTIATE_TEST_SUITE_P(
    Calls, BearerHeader,
    ::testing::Values(
        BearerCase{"api_post_with_token", "tok.EN-1_x",
                   [](const EchoServer& s) { Api::PostRaw(s.url("/p"), {{"a", "b"}}); }, {"Bearer tok.EN-1_x"}},
        BearerCase{"api_post_without_token", "", [](const EchoServer& s) { Api::PostRaw(s.url("/p"), {}); }, {}},
        BearerCase{"api_get_with_token", "t1", [](const EchoServer& s) { Api::Get(s.url("/g")); }, {"Bearer t1"}},
        BearerCase{"api_multipart_with_token", "t2",
                   [](const EchoServer& s) { Api::PostMultipart(s.url("/m"), {{"id", "1"}}, kSmallFile); },
                   {"Bearer t2"}},
        BearerCase{"http_get_text_never", "t3", [](const EchoServer& s) { Http::GetText(s.url("/g")); }, {}},
        BearerCase{"http_get_bytes_never", "t4", [](const EchoServer& s) { Http::GetBytes(s.url("/g")); }, {}},
        BearerCase{"http_post_json_never", "t5",
                   [](const EchoServer& s) { Http::PostJson(s.url("/j"), "{}", {{"Content-Type", "application/json"}}); },
                   {}},
        BearerCase{"http_post_json_keeps_the_callers_own", "t6",
                   [](const EchoServer& s) { Http::PostJson(s.url("/j"), "{}", {{"Authorization", "Bearer sk-own"}}); },
                   {"Bearer sk-own"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpTest, TheTokenIsReadWhenEachRequestIsMade) {
    // The argument is the running total, since the server's count is not reset between posts. A
    // failed assertion leaves just this lambda, so the size check further down guards the
    // indexing.
    const auto postAndWait = [&](std::size_t n) {
        Api::PostRaw(server.url("/p"), {});
        ASSERT_TRUE(pumpUntil(engine, [&] { return server.requestCount() == n && client().inFlight() == 0; }));
    };
    postAndWait(1);
    engine.prefs().SetString("token", "after-login");
    postAndWait(2);
    engine.prefs().SetString("token", "");  // logout
    postAndWait(3);

    const auto got = server.received();
    ASSERT_EQ(got.size(), 3u);
    // An empty stored token sends no header at all, not a "Bearer" without a value; the third
    // request shows the same after logout.
    EXPECT_EQ(got[0].header("Authorization"), std::vector<std::string>{});
    EXPECT_EQ(got[1].header("Authorization"), std::vector<std::string>{"Bearer after-login"});
    EXPECT_EQ(got[2].header("Authorization"), std::vector<std::string>{});
}

}  // namespace
}  // namespace kampus::test
