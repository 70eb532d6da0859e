/*
 * Runs an API server inside the test process, sends it requests and turns the replies into Answer
 * values. The constructor fills the options once, and start() builds server and client from them,
 * so restart() only has to drop both and call it again. Ordinary requests go from post() through
 * request() to the HTTP client, while raw() and postFrom() use plain sockets to control the exact
 * bytes or the source address. If the database cannot be used, the constructor returns before
 * start() and leaves server and client null, so a test has to skip before it sends anything.
 */
#include "tests/api/ApiHarness.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>

#include <gtest/gtest.h>

#include "api/web/Html.h"

namespace kampus::test {
namespace {

// Bounds every wait on a socket so a broken server fails the test instead of hanging it.
constexpr int kPollMs = 5000;

// True once `reply` has the head and as many body bytes as its Content-Length says, so the reader
// need not wait for a keep-alive connection to time out.
bool holdsWholeAnswer(const std::string& reply) {
    const auto headEnd = reply.find("\r\n\r\n");
    if (headEnd == std::string::npos) return false;
    std::string head = reply.substr(0, headEnd);
    // Header names may come in any letter case. The cast matters because tolower is undefined for
    // negative char values.
    for (char& c : head) c = char(std::tolower(static_cast<unsigned char>(c)));
    // The leading line break ties the match to the start of a header line, so a longer name ending
    // in "content-length" does not count.
    const auto at = head.find("\r\ncontent-length:");
    if (at == std::string::npos) return false;
    // 17 is the length of the search text: two for the line break, fourteen for the name and one
    // for the colon. stoul skips the space after it and stops at the line end.
    const std::size_t length = std::stoul(head.substr(at + 17));
    // With the blank line found at 100 and a length of 20, the answer is whole at 124 bytes.
    return reply.size() >= headEnd + 4 + length;
}

}  // namespace

std::string Answer::text(const char* key) const {
    // The marker keeps a missing or non-string field distinct from an empty one. The order of the
    // checks matters: a body that is not JSON has no keys, and a const lookup needs the key to
    // exist.
    if (!json.is_object() || !json.contains(key) || !json[key].is_string()) return "<absent>";
    return json[key].get<std::string>();
}

std::string Answer::header(const std::string& name) const {
    const auto it = headers.find(name);
    return it == headers.end() ? "" : it->second;
}

std::vector<std::string> Answer::keys() const {
    std::vector<std::string> out;
    if (json.is_object()) {
        for (const auto& item : json.items()) out.push_back(item.key());
    }
    return out;
}

Answer answerOf(int status, std::string body) {
    Answer a;
    a.status = status;
    // The false turns exceptions off, so a body that is not JSON gives a discarded value. Parsing
    // must come before the body is moved away.
    a.json = nlohmann::ordered_json::parse(body, nullptr, false);
    a.body = std::move(body);
    return a;
}

std::string encodeForm(const Fields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += api::web::urlEncode(name) + "=" + api::web::urlEncode(value);
    }
    return out;
}

ApiHarness::ApiHarness(Backend backend, api::ApiOptions extra) : db_(backend), options_(std::move(extra)) {
    // Leaves server_ and client_ null; the destructor allows for that.
    if (db_.skipReason()) return;
    // Set after `extra` was taken over, so a caller cannot change these settings through it.
    options_.dataDir = db_.dataDir();
    options_.databaseUrl = db_.databaseUrl();
    options_.host = "127.0.0.1";
    // Port 0 lets the system choose a free one, so test programs can run side by side.
    options_.port = 0;
    options_.hashCost = api::HashCost::Minimal;
    options_.threads = 4;
    // The server gets a pointer to the harness's own clock. clock_ is declared before server_, so
    // it is destroyed after it.
    options_.clock = &clock_;
    start();
}

ApiHarness::~ApiHarness() {
    client_.reset();
    if (server_) server_->stop();
}

void ApiHarness::start() {
    server_ = std::make_unique<api::ApiServer>(options_);
    server_->start();
    // The port is known only once the server has started, so the client has to be made after that.
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    client_->set_connection_timeout(5);
    client_->set_read_timeout(5);
}

void ApiHarness::restart() {
    client_.reset();
    // The old server is destroyed before start() makes the next, so two never run over the same
    // database. The port may change, which is why the client is rebuilt too.
    server_.reset();
    start();
}

Answer ApiHarness::post(const std::string& path, const Fields& fields, const httplib::Headers& headers) {
    return request("POST", path, encodeForm(fields), "application/x-www-form-urlencoded", headers);
}

Answer ApiHarness::request(const std::string& method, const std::string& path, const std::string& body,
                           const std::string& contentType, const httplib::Headers& headers) {
    const std::string target = "/" + path;
    // Starts as a failure, so an unknown method ends in the empty Answer with status 0, just like
    // a lost connection.
    httplib::Result r{nullptr, httplib::Error::Unknown};
    if (method == "POST") {
        r = client_->Post(target, headers, body, contentType);
    } else if (method == "PUT") {
        r = client_->Put(target, headers, body, contentType);
    } else if (method == "DELETE") {
        r = client_->Delete(target, headers, body, contentType);
    } else if (method == "GET") {
        r = client_->Get(target, headers);
    } else if (method == "HEAD") {
        r = client_->Head(target, headers);
    } else {
        ADD_FAILURE() << "no such method in the harness: " << method;
    }
    if (!r) return Answer{};
    auto answer = answerOf(r->status, r->body);
    answer.headers = r->headers;
    return answer;
}

int ApiHarness::connectFrom(const std::string& sourceAddress) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The source port stays zero, so the system picks one and only the address is fixed.
    sockaddr_in source{};
    source.sin_family = AF_INET;
    ::inet_pton(AF_INET, sourceAddress.c_str(), &source.sin_addr);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(std::uint16_t(port()));
    ::inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
        ::close(fd);
        ADD_FAILURE() << "cannot connect from " << sourceAddress;
        return -1;
    }
    return fd;
}

std::string ApiHarness::raw(const std::string& bytes, const std::string& sourceAddress) {
    std::string reply;
    const int fd = connectFrom(sourceAddress);
    if (fd < 0) return reply;
    for (std::size_t sent = 0; sent < bytes.size();) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a closed
        // connection an error here instead of a signal that would end the test program.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        // A failed send does not end the call: the server may have answered before reading
        // everything, and that reply is still read below.
        if (n <= 0) break;
        sent += std::size_t(n);
    }
    char buf[4096];
    while (!holdsWholeAnswer(reply)) {
        pollfd p{fd, POLLIN, 0};
        // The limit applies to each wait, not to the whole reply, and starts again whenever bytes
        // arrive.
        if (::poll(&p, 1, kPollMs) <= 0) break;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        reply.append(buf, std::size_t(n));
    }
    ::close(fd);
    return reply;
}

Answer ApiHarness::postFrom(const std::string& sourceAddress, const std::string& path, const Fields& fields) {
    const std::string body = encodeForm(fields);
    const std::string reply = raw("POST /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                                  "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                      std::to_string(body.size()) + "\r\n\r\n" + body,
                                  sourceAddress);
    const auto headerEnd = reply.find("\r\n\r\n");
    // The prefix is nine characters, so the status is the three that follow: "HTTP/1.1 200 OK"
    // gives 200. An empty reply from raw() fails this check and becomes status 0. Headers are not
    // filled in on this path.
    if (reply.rfind("HTTP/1.1 ", 0) != 0 || headerEnd == std::string::npos) return Answer{};
    return answerOf(std::stoi(reply.substr(9, 3)), reply.substr(headerEnd + 4));
}

std::string ApiHarness::registerAndLogin(const std::string& email, const std::string& password,
                                         const std::string& username) {
    // Without a username the e-mail is used, so accounts with different e-mails do not clash on
    // it.
    const auto reg = post("play/api/register.php", {{"email", email},
                                                    {"password", password},
                                                    {"username", username.empty() ? email : username},
                                                    {"nip_nis", "12345"},
                                                    {"nama_lengkap", "Test User"}});
    EXPECT_EQ(reg.result(), "success") << reg.body;
    const auto login = post("play/api/token.php", {{"email", email}, {"password", password}});
    EXPECT_EQ(login.result(), "succes") << login.body;
    // The checks above do not stop the test, so after a failed login this returns "<absent>" as
    // the token.
    return login.text("token");
}

}  // namespace kampus::test
