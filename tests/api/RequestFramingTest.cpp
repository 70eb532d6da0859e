// Where a request's body starts and ends must be beyond doubt, or a proxy in front of the API and
// the API itself could split one byte stream into different requests. Ambiguous framing gets 400
// and a closed connection; each refusal has an accepted twin one step inside the rules.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "tests/api/ApiHarness.h"

namespace kampus::test {
namespace {

using namespace std::string_literals;

// Sends hand-written HTTP bytes to the API and judges the raw replies, because an ordinary client
// would not produce such framing. A table pairs header lines and a body with the status line they
// must lead to, and one parameterised test runs it against a shared API. The remaining tests start
// an API of their own: one follows a chunked form through registration to a login, one holds a
// socket open to see the interim answer before the body is sent, and one posts empty bodies to
// several endpoints.
struct Framing {
    const char* name;
    std::string headers;  // between the request line and the blank line, each ending in CRLF
    std::string body;
    const char* statusLine;
};

void PrintTo(const Framing& c, std::ostream* os) { *os << c.name; }

// Ends in CRLF so that further header lines can be appended directly. It and `kFields` must stay
// above the table, since objects in one source file are initialised in the order they are defined.
const std::string kForm = "Content-Type: application/x-www-form-urlencoded\r\n";
const std::string kFields = "scene=Loby";  // 10 bytes

// The chunked bodies spell the same 10 bytes in two pieces: 4 for `scen`, 6 for `e=Loby`, then the
// zero chunk. `0xa`, `+10` and `10abc` are all forms that a lenient number parser could read as
// 10. The `s` suffix on the NUL cases keeps the bytes behind `\0`; a plain literal would be cut
// off there when appended.
const Framing kFramings[] = {
    {"OneLength", kForm + "Content-Length: 10\r\n", kFields, "HTTP/1.1 200"},
    {"SameLengthTwice", kForm + "Content-Length: 10\r\nContent-Length: 10\r\n", kFields, "HTTP/1.1 200"},
    {"TwoDifferentLengths", kForm + "Content-Length: 10\r\nContent-Length: 4\r\n", kFields, "HTTP/1.1 400"},
    {"TwoLengthsInOneField", kForm + "Content-Length: 10, 4\r\n", kFields, "HTTP/1.1 400"},
    {"HexLength", kForm + "Content-Length: 0xa\r\n", kFields, "HTTP/1.1 400"},
    {"SignedLength", kForm + "Content-Length: +10\r\n", kFields, "HTTP/1.1 400"},
    {"NegativeLength", kForm + "Content-Length: -1\r\n", kFields, "HTTP/1.1 400"},
    {"LengthWithLetters", kForm + "Content-Length: 10abc\r\n", kFields, "HTTP/1.1 400"},
    {"LineWithoutColon", kForm + "Content-Length: 10\r\nX-Note 1\r\n", kFields, "HTTP/1.1 400"},
    {"NulInValue", kForm + "Content-Length: 10\r\nX-Note: a\0b\r\n"s, kFields, "HTTP/1.1 400"},
    {"NulInName", kForm + "Content-Length: 10\r\nX-N\0te: a\r\n"s, kFields, "HTTP/1.1 400"},
    {"BareCrInValue", kForm + "Content-Length: 10\r\nX-Note: a\rb\r\n", kFields, "HTTP/1.1 400"},
    {"BareCrEndsLine", kForm + "X-Note: a\rContent-Length: 10\r\n", kFields, "HTTP/1.1 400"},
    {"Chunked", kForm + "Transfer-Encoding: chunked\r\n", "4\r\nscen\r\n6\r\ne=Loby\r\n0\r\n\r\n", "HTTP/1.1 200"},
    {"ChunkedWithTrailer", kForm + "Transfer-Encoding: chunked\r\n",
     "4\r\nscen\r\n6\r\ne=Loby\r\n0\r\nX-Checksum: 1\r\n\r\n", "HTTP/1.1 200"},
    {"ChunkedAndLength", kForm + "Transfer-Encoding: chunked\r\nContent-Length: 10\r\n",
     "4\r\nscen\r\n6\r\ne=Loby\r\n0\r\n\r\n", "HTTP/1.1 400"},
    {"LengthAndChunked", kForm + "Content-Length: 10\r\nTransfer-Encoding: chunked\r\n",
     "4\r\nscen\r\n6\r\ne=Loby\r\n0\r\n\r\n", "HTTP/1.1 400"},
    {"ChunkedTwice", kForm + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n",
     "4\r\nscen\r\n6\r\ne=Loby\r\n0\r\n\r\n", "HTTP/1.1 400"},
    {"CodingOtherThanChunked", kForm + "Transfer-Encoding: gzip\r\n", kFields, "HTTP/1.1 400"},
    {"ChunkedNotLast", kForm + "Transfer-Encoding: chunked, gzip\r\n", "4\r\nscen\r\n6\r\ne=Loby\r\n0\r\n\r\n",
     "HTTP/1.1 400"},
    {"BadChunkSize", kForm + "Transfer-Encoding: chunked\r\n", "zz\r\nscene=Loby\r\n0\r\n\r\n", "HTTP/1.1 400"},
};

class RequestFramingTest : public SharedApiTest<Framing> {};

TEST_P(RequestFramingTest, AmbiguousFramingIsRefused) {
    const auto& c = GetParam();
    // A second request rides behind the first: after a refusal it must never be answered.
    const std::string next = "POST /play/api/token.php HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n";
    const std::string reply = api_->raw("POST /play/apimerapin/getserveraddr.php HTTP/1.1\r\nHost: x\r\n" + c.headers +
                                        "\r\n" + c.body + next);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // and the reason phrase after the code is left open.
    ASSERT_EQ(reply.rfind(c.statusLine, 0), 0u) << reply.substr(0, 200);
    // Expected with either status, since 200 does not mean success here. The word is looked for in
    // the whole reply, not in one particular answer.
    EXPECT_NE(reply.find("\"failed\""), std::string::npos) << reply;
    // Once the end of a body is in doubt, the bytes behind it cannot be told from a new request,
    // so the connection must not be used again.
    if (std::string(c.statusLine) == "HTTP/1.1 400") {
        EXPECT_NE(reply.find("Connection: close"), std::string::npos) << reply;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RequestFramingTest, ::testing::ValuesIn(kFramings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RequestFraming, ChunkedFieldsReachTheRoute) {
    ApiHarness api;
    const std::string fields = encodeForm({{"email", "tari@kampus.ac.id"},
                                           {"password", "password-tari"},
                                           {"username", "tari"},
                                           {"nip_nis", "7"},
                                           {"nama_lengkap", "Tari"}});
    // The cut falls at half the encoded length, regardless of where fields begin, so the pieces
    // have to be joined before the form is decoded.
    const std::string half = fields.substr(0, fields.size() / 2), rest = fields.substr(fields.size() / 2);
    // Chunk sizes are written in hexadecimal without a prefix: 26 bytes become `1a`.
    auto hex = [](std::size_t n) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%zx", n);
        return std::string(buf);
    };
    const std::string reply = api.raw("POST /play/api/register.php HTTP/1.1\r\nHost: x\r\n" + kForm +
                                      "Transfer-Encoding: chunked\r\n\r\n" + hex(half.size()) + "\r\n" + half +
                                      "\r\n" + hex(rest.size()) + "\r\n" + rest + "\r\n0\r\nX-Checksum: 1\r\n\r\n");
    EXPECT_NE(reply.find("\"success\""), std::string::npos) << reply;
    // The login endpoint answers `succes`, while registration answers `success`; the two spellings
    // are not interchangeable.
    EXPECT_EQ(api.post("play/api/token.php", {{"email", "tari@kampus.ac.id"}, {"password", "password-tari"}}).result(),
              "succes");
}

// A client that asks before sending its body (as libcurl does for larger posts) is told to go on,
// instead of waiting out its own time-out.
TEST(RequestFraming, ExpectContinueIsAnsweredBeforeTheBody) {
    ApiHarness api;
    const int fd = api.connectFrom();
    ASSERT_GE(fd, 0);
    // `MSG_NOSIGNAL` turns a write to a closed connection into an error return instead of a
    // SIGPIPE that would end the test program.
    auto sendAll = [fd](const std::string& bytes) { ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); };
    auto receive = [fd](const std::string& until) {
        std::string got;
        char buf[4096];
        pollfd p{fd, POLLIN, 0};
        // The 5000 ms limit applies to each wait, not to the whole read. On time-out, close or
        // error the text so far is returned, so a silent server shows up as a failed comparison,
        // not a hang.
        while (got.find(until) == std::string::npos && ::poll(&p, 1, 5000) > 0) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            got.append(buf, std::size_t(n));
        }
        return got;
    };
    sendAll("POST /play/apimerapin/getserveraddr.php HTTP/1.1\r\nHost: x\r\n" + kForm +
            "Content-Length: 10\r\nExpect: 100-continue\r\n\r\n");
    // Compares everything received, so a final answer sent before the body would fail here.
    EXPECT_EQ(receive("\r\n\r\n"), "HTTP/1.1 100 Continue\r\n\r\n");
    sendAll(kFields);
    const std::string answer = receive("}");
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    EXPECT_NE(answer.find("\"result\""), std::string::npos) << answer;
    ::close(fd);
}

// A POST without a body (no length, a zero length, no content type) gets the endpoint's own
// "failed" answer, as decodable JSON, like any request that lacks its fields.
TEST(RequestFraming, EmptyPostsGetTheEndpointsFailedAnswer) {
    ApiHarness api;
    const char* endpoints[] = {"play/api/token.php", "play/api/getuserinfo.php", "play/api/saveavatar.php",
                               "play/apimerapin/getserveraddr.php"};
    const char* framings[] = {"", "Content-Length: 0\r\n", "Transfer-Encoding: chunked\r\n"};
    for (const char* endpoint : endpoints) {
        for (const char* framing : framings) {
            SCOPED_TRACE(std::string(endpoint) + " with \"" + framing + "\"");
            // Even an empty chunked body needs its zero chunk; without it the request would be
            // incomplete.
            const std::string body = std::string(framing).find("chunked") != std::string::npos ? "0\r\n\r\n" : "";
            const std::string reply = api.raw("POST /" + std::string(endpoint) + " HTTP/1.1\r\nHost: x\r\n" + framing +
                                              "Connection: close\r\n\r\n" + body);
            // Ends the whole test on a mismatch, because the lines below cut the reply at the end
            // of its head.
            ASSERT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 200);
            const auto headEnd = reply.find("\r\n\r\n");
            const auto answer = answerOf(200, reply.substr(headEnd + 4));
            EXPECT_EQ(answer.result(), "failed") << reply;
            EXPECT_NE(answer.message(), "<absent>") << reply;
        }
    }
}

}  // namespace
}  // namespace kampus::test
