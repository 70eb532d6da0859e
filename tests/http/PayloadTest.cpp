/*
 * Sends requests through the engine's HTTP client to a loopback echo server and compares what
 * crossed the wire byte for byte in both directions. Uploads and JSON posts are checked against
 * the server's record of the request, downloads against the value the promise delivers. A test
 * sets its canned answer, if it needs one, before the call, lets await() pump the engine until the
 * call settles, and then inspects the outcome or server.received().
 */
#include <string>
#include <vector>

#include "tests/http/HttpFixture.h"

namespace kampus::test {
namespace {

// Every byte value, NUL and CR/LF and a fake boundary line included: nothing may be cut or rewritten.
std::vector<std::uint8_t> binaryBytes() {
    std::vector<std::uint8_t> bytes;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) bytes.push_back(std::uint8_t(b));
    // The explicit length 20 keeps the bytes after the embedded NUL, where a plain C string would
    // end after 14. It covers the 19 written characters and the literal's own terminating NUL, so
    // with the 768 bytes above the result is 788 long.
    for (char c : std::string("\r\n--boundary\r\n\0%PDF", 20)) bytes.push_back(std::uint8_t(c));
    return bytes;
}

std::string asText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

struct MultipartCase {
    const char* name;
    Form fields;
    MultipartFile file;
    std::string expectedType;  // as the server saw it
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MultipartCase; a failure then shows the name.
void PrintTo(const MultipartCase& c, std::ostream* os) { *os << c.name; }

class MultipartUpload : public HttpTest, public ::testing::WithParamInterface<MultipartCase> {};

TEST_P(MultipartUpload, FieldsInOrderThenTheFileArriveIntact) {
    const MultipartCase& c = GetParam();
    auto out = await(Api::PostMultipart(server.url("/play/api/uploadmateripdf.php"), c.fields, c.file));
    ASSERT_TRUE(out.value) << out.error->message;

    const auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    // The parts are indexed below, so a wrong count has to end the test here. Two fields and a
    // file make three parts.
    ASSERT_EQ(got[0].parts.size(), c.fields.size() + 1);
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
        EXPECT_EQ(got[0].parts[i].name, c.fields[i].first);
        EXPECT_EQ(got[0].parts[i].content, c.fields[i].second);
        EXPECT_EQ(got[0].parts[i].filename, "");
    }
    const ReceivedPart& file = got[0].parts.back();
    EXPECT_EQ(file.name, c.file.field);
    EXPECT_EQ(file.filename, c.file.filename);
    EXPECT_EQ(file.contentType, c.expectedType);
    EXPECT_EQ(file.content, asText(c.file.data));
}

// The separators & and = would split a URL-encoded form, so here they must arrive raw; an empty
// field value and an empty file must still produce a part of their own.
INSTANTIATE_TEST_SUITE_P(
    Uploads, MultipartUpload,
    ::testing::Values(
        MultipartCase{"pdf_with_type",
                      {{"id", "42"}, {"id_owner", "7"}},
                      {"file", "pdf1_pembelajaran1.pdf", "application/pdf", binaryBytes()},
                      "application/pdf"},
        MultipartCase{"fields_with_separators_and_empty",
                      {{"id_quis", "a&b=c d"}, {"id_user", ""}, {"opsi", "\xC3\xA9"}},
                      {"file", "soal.json", "application/json", {'{', '}'}},
                      "application/json"},
        MultipartCase{"empty_file", {{"id", "1"}}, {"file", "kosong.png", "image/png", {}}, "image/png"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpTest, GetBytesDeliversBinaryAnswersIntact) {
    const std::vector<std::uint8_t> bytes = binaryBytes();
    server.answer("/merapin/foto.jpg", CannedAnswer::of(200, asText(bytes), "application/octet-stream"));
    auto out = await(Http::GetBytes(server.url("/merapin/foto.jpg")));
    ASSERT_TRUE(out.value) << out.error->message;
    EXPECT_EQ(*out.value, bytes);
    EXPECT_EQ(server.received()[0].method, "GET");
}

TEST_F(HttpTest, GetTextDeliversTheTextAnswer) {
    // A text answer may be sent compressed; the caller still gets the text.
    const std::string page = "<html>versi 1.0.3\n\"quoted\" \xC3\xBC</html>" + std::string(4096, ' ');
    server.answer("/update2.html", CannedAnswer::of(200, page, "text/html"));
    auto out = await(Http::GetText(server.url("/update2.html")));
    ASSERT_TRUE(out.value) << out.error->message;
    EXPECT_EQ(*out.value, page);
}

TEST_F(HttpTest, PostJsonSendsTheBodyAndHeadersExactly) {
    const std::string body =
        "{\"model\":\"m\",\"messages\":[{\"role\":\"user\",\"content\":\"a \\\"quoted\\\" question\\nsecond line\"}],"
        "\"temperature\":1}\n";
    const Headers headers{{"Authorization", "Bearer sk-test-123"}, {"Content-Type", "application/json"}};
    server.answer("/v1/chat/completions", CannedAnswer::of(200, R"({"id":"x"})"));
    auto out = await(Http::PostJson(server.url("/v1/chat/completions"), body, headers));
    ASSERT_TRUE(out.value) << out.error->message;
    EXPECT_EQ(out.value->body, R"({"id":"x"})");

    const auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].target, "/v1/chat/completions");
    EXPECT_EQ(got[0].body, body);
    // header() gives a list of values, so comparing with a one-element list also fails when a
    // default header is sent beside the caller's.
    EXPECT_EQ(got[0].header("Authorization"), std::vector<std::string>{"Bearer sk-test-123"});
    EXPECT_EQ(got[0].header("Content-Type"), std::vector<std::string>{"application/json"});
    // An Expect header would ask for the server's go-ahead before the body is sent.
    EXPECT_TRUE(got[0].header("Expect").empty());
}

}  // namespace
}  // namespace kampus::test
