// A loopback HTTP server for the client tests: it records every request as it arrived (headers,
// raw body, multipart parts in order) and answers with the body it received, or with a canned
// answer set for the path.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Response;
}

namespace kampus::test {

struct ReceivedPart {
    std::string name, filename, contentType, content;
};

struct ReceivedRequest {
    std::string method, target;  // target: path and query as sent
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;                 // empty for multipart posts
    std::vector<ReceivedPart> parts;  // multipart posts, in wire order

    // Values of every header with this name (case-insensitive), in order.
    std::vector<std::string> header(const std::string& name) const;
};

struct CannedAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    bool chunked = false;  // no Content-Length: the size is known only at the end
    std::string location;  // sets a Location header (redirects)
    // Hold the answer until this many requests reached the server (504 when they never come).
    int waitForRequests = 0;

    static CannedAnswer of(int status, std::string body, std::string contentType = "application/json");
    CannedAnswer redirectTo(std::string where) &&;
    CannedAnswer sentChunked() &&;
    CannedAnswer heldUntilRequests(int count) &&;
};

class EchoServer {
public:
    EchoServer();
    ~EchoServer();
    EchoServer(const EchoServer&) = delete;
    EchoServer& operator=(const EchoServer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    void answer(const std::string& path, CannedAnswer canned);

    std::vector<ReceivedRequest> received() const;
    std::size_t requestCount() const;

private:
    void handle(ReceivedRequest request, const std::string& path, httplib::Response& response);
    std::optional<CannedAnswer> cannedFor(const std::string& path) const;

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::map<std::string, CannedAnswer> canned_;
    std::vector<ReceivedRequest> received_;
};

}  // namespace kampus::test
