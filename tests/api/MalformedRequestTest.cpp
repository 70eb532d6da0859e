// Requests the client would never send: each gets a decodable "failed" answer with a fitting status,
// never a 500, and the server keeps serving.
#include <gtest/gtest.h>

#include "api/http/Router.h"
#include "tests/api/ApiHarness.h"

namespace kampus::test {
namespace {

// Sent with most rows of the table, so that the content type is not the reason for their refusal.
const char* kForm = "application/x-www-form-urlencoded";

// One row of the table. The name also ends the generated test's name, so it must be unique and
// made only of letters and digits.
struct BadRequest {
    const char* name;
    const char* method;
    std::string path;
    // Held as std::string because junk() contains zero bytes, at which a C string would end.
    std::string body;
    std::string contentType;
    // Rows without a body expect 200: the empty form can be read, and the refusal is told only by
    // "failed" in the answer.
    int status;
};

// gtest finds this by argument lookup and prints the row's name in its messages instead of the raw
// bytes of the struct.
void PrintTo(const BadRequest& c, std::ostream* os) { *os << c.name; }

class MalformedRequestTest : public SharedApiTest<BadRequest> {};

TEST_P(MalformedRequestTest, GetsAFailedAnswer) {
    const auto& c = GetParam();
    const auto answer = api_->request(c.method, c.path, c.body, c.contentType);
    EXPECT_EQ(answer.status, c.status) << answer.body;
    EXPECT_EQ(answer.result(), "failed") << answer.body;
    EXPECT_NE(answer.message(), "<absent>");
    // And the server is still fine.
    EXPECT_EQ(api_->post("play/apimerapin/getserveraddr.php", {{"scene", "Loby"}}).status, 200);
}

// Gives the same bytes on each run, so a failure can be repeated. The first are 13, 252 and 235.
// As 7919 is odd, each run of 256 steps gives every byte value once, so all of them, zero
// included, appear twice.
std::string junk() {
    std::string bytes;
    for (int i = 0; i < 512; ++i) bytes += char((i * 7919 + 13) & 0xff);
    return bytes;
}

// In BrokenEscape, %zz has no hex digits and %4 stops after one. NulByte decodes to valid UTF-8
// and is refused all the same. DotDotPath would lead to the real token.php if the server resolved
// the dots, so 404 shows that it does not.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedRequestTest,
    ::testing::Values(BadRequest{"NoBody", "POST", "play/api/token.php", "", kForm, 200},
                      BadRequest{"NoBodyNoType", "POST", "play/api/register.php", "", "", 200},
                      BadRequest{"JsonBody", "POST", "play/api/token.php", R"({"email":"a"})", "application/json", 415},
                      BadRequest{"TextBody", "POST", "play/api/token.php", "email=a", "text/plain", 415},
                      BadRequest{"Multipart", "POST", "play/api/token.php",
                                 "--b\r\nContent-Disposition: form-data; name=\"email\"\r\n\r\na\r\n--b--\r\n",
                                 "multipart/form-data; boundary=b", 415},
                      BadRequest{"BinaryJunk", "POST", "play/api/token.php", junk(), kForm, 400},
                      BadRequest{"BrokenEscape", "POST", "play/api/token.php", "email=%zz&password=%4", kForm, 400},
                      BadRequest{"NotUtf8", "POST", "play/api/register.php", "email=%FF%FE", kForm, 400},
                      BadRequest{"NulByte", "POST", "play/api/token.php", "email=a%00b", kForm, 400},
                      BadRequest{"GetInsteadOfPost", "GET", "play/api/token.php", "", "", 405},
                      BadRequest{"PutInsteadOfPost", "PUT", "play/api/getuserinfo.php", "token=x", kForm, 405},
                      BadRequest{"DeleteInsteadOfPost", "DELETE", "play/api/register.php", "", kForm, 405},
                      BadRequest{"UnknownEndpoint", "POST", "play/api/nothing.php", "a=b", kForm, 404},
                      BadRequest{"UnknownPathGet", "GET", "etc/passwd", "", "", 404},
                      BadRequest{"DotDotPath", "POST", "play/api/../api/token.php", "a=b", kForm, 404}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RequestSize, BodiesOverOneMiBAreRefused) {
    ApiHarness api;
    // A valid form of exactly 1 MiB is read; one byte more is refused before any handler runs.
    const std::string head = "scene=Loby&pad=";
    // The head is 15 characters long, so with a limit of 1048576 bytes 1048561 fillers follow.
    const std::string exact = head + std::string(api::kMaxBodyBytes - head.size(), 'x');
    // If the length were off, the two requests below would no longer stand on either side of the
    // limit.
    ASSERT_EQ(exact.size(), api::kMaxBodyBytes);
    const auto ok = api.request("POST", "play/apimerapin/getserveraddr.php", exact, kForm);
    EXPECT_EQ(ok.status, 200);
    const auto big = api.request("POST", "play/apimerapin/getserveraddr.php", exact + "x", kForm);
    EXPECT_EQ(big.status, 413);
    EXPECT_EQ(big.result(), "failed");
    EXPECT_EQ(api.post("play/api/token.php", {{"email", "a"}}).status, 200) << "the server carries on";
}

TEST(RequestSize, ChunkedBodiesOverOneMiBAreRefused) {
    ApiHarness api;
    // Written by hand because the body is sent without a Content-Length, so the server can learn
    // its size only while reading.
    std::string request = "POST /play/api/token.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n"
                          "Content-Type: application/x-www-form-urlencoded\r\n\r\n";
    // The size is 65536 bytes, which is 10000 in hex, the size line sent before each chunk below.
    // Both must change together.
    const std::string chunk(64 * 1024, 'a');
    // Sixteen chunks make exactly 1 MiB; twenty make 1310720 bytes, clearly beyond it.
    for (int i = 0; i < 20; ++i) request += "10000\r\n" + chunk + "\r\n";
    request += "0\r\n\r\n";
    const std::string reply = api.raw(request);
    // Searching backwards from position 0 can match only at the start of the reply, so this checks
    // how the status line begins.
    EXPECT_EQ(reply.rfind("HTTP/1.1 413", 0), 0u) << reply.substr(0, 80);
    EXPECT_NE(reply.find("\"failed\""), std::string::npos);
}

TEST(RawRequests, GarbageInsteadOfHttpGetsA4xx) {
    ApiHarness api;
    struct Case {
        std::string bytes;
        const char* statusLine;
    };
    // In order: no HTTP at all, a request line without path and version, a path of over 20000
    // characters, and a Content-Length that is not a number. Even here the reply must carry
    // "failed", so the client can decode it.
    const Case cases[] = {
        {junk() + "\r\n\r\n", "HTTP/1.1 400"},
        {"POST\r\n\r\n", "HTTP/1.1 400"},
        {"GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n", "HTTP/1.1 414"},
        {"POST /play/api/token.php HTTP/1.1\r\nContent-Length: abc\r\nConnection: close\r\n\r\n", "HTTP/1.1 400"},
    };
    for (const auto& c : cases) {
        const std::string reply = api.raw(c.bytes);
        EXPECT_EQ(reply.rfind(c.statusLine, 0), 0u) << reply.substr(0, 80);
        EXPECT_NE(reply.find("\"failed\""), std::string::npos) << reply.substr(0, 200);
    }
    // The same server has by now taken all the broken requests and must still answer a normal one.
    EXPECT_EQ(api.post("play/api/token.php", {{"email", "a"}}).status, 200);
}

}  // namespace
}  // namespace kampus::test
