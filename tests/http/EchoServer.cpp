/*
 * Runs an httplib server on a thread of its own and keeps what arrives for the tests to read. The
 * GET and POST handlers both turn the request into a ReceivedRequest and pass it to handle(),
 * which picks the answer, records the request, wakes held answers, waits if its own is held, and
 * then fills the response. Handlers run on httplib's threads while the test sets answers and reads
 * records, so one mutex guards both containers. An answer is looked up on arrival, so it has to be
 * set before the request is made.
 */
#include "tests/http/EchoServer.h"

#include <algorithm>
#include <chrono>
#include <strings.h>

#include <httplib.h>

namespace kampus::test {
namespace {

// A held answer never waits longer than this for its peers (the test then fails on the answer).
constexpr auto kHoldLimit = std::chrono::seconds(5);

void sendAnswer(httplib::Response& res, const CannedAnswer& canned) {
    res.status = canned.status;
    if (!canned.location.empty()) res.set_header("Location", canned.location);
    if (!canned.chunked) {
        res.set_content(canned.body, canned.contentType.c_str());
        return;
    }
    // httplib calls the provider while it writes the response, after this function has returned
    // and the caller's answer is gone, so the lambda shares ownership of a copy.
    auto body = std::make_shared<std::string>(canned.body);
    res.set_chunked_content_provider(canned.contentType.c_str(), [body](std::size_t offset, httplib::DataSink& sink) {
        // Pieces are at most 1 MiB: a body of 64 MiB and one byte goes out as 64 full pieces and a
        // last one of a single byte, and the next call ends the stream.
        constexpr std::size_t kPiece = std::size_t(1) << 20;
        if (offset >= body->size()) {
            sink.done();
            return true;
        }
        return sink.write(body->data() + offset, std::min(kPiece, body->size() - offset));
    });
}

ReceivedRequest describe(const httplib::Request& req) {
    ReceivedRequest r;
    r.method = req.method;
    r.target = req.target;
    for (const auto& [name, value] : req.headers) r.headers.emplace_back(name, value);
    return r;
}

}  // namespace

CannedAnswer CannedAnswer::of(int status, std::string body, std::string contentType) {
    CannedAnswer a;
    a.status = status;
    a.body = std::move(body);
    a.contentType = std::move(contentType);
    return a;
}

// Callable just on a temporary or a moved answer, since it moves the whole object out; this lets
// of(...).redirectTo(...) chain without copying the body.
CannedAnswer CannedAnswer::redirectTo(std::string where) && {
    location = std::move(where);
    return std::move(*this);
}

CannedAnswer CannedAnswer::sentChunked() && {
    chunked = true;
    return std::move(*this);
}

CannedAnswer CannedAnswer::heldUntilRequests(int count) && {
    waitForRequests = count;
    return std::move(*this);
}

std::vector<std::string> ReceivedRequest::header(const std::string& name) const {
    std::vector<std::string> values;
    for (const auto& [n, v] : headers)
        if (strcasecmp(n.c_str(), name.c_str()) == 0) values.push_back(v);
    return values;
}

EchoServer::EchoServer() : server_(std::make_unique<httplib::Server>()) {
    server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { handle(describe(req), req.path, res); });
    // Taking a ContentReader leaves the body to this handler, so parts can be stored in the order
    // they arrive.
    server_->Post(".*", [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
        ReceivedRequest r = describe(req);
        if (req.is_multipart_form_data()) {
            read(
                [&](const httplib::MultipartFormData& part) {
                    r.parts.push_back({part.name, part.filename, part.content_type, {}});
                    return true;
                },
                [&](const char* data, std::size_t size) {
                    // Content may come in several calls, each belonging to the part whose header
                    // callback came last.
                    r.parts.back().content.append(data, size);
                    return true;
                });
        } else {
            read([&](const char* data, std::size_t size) {
                r.body.append(data, size);
                return true;
            });
        }
        handle(std::move(r), req.path, res);
    });
    // Binding happens before the thread starts, so url() has its port once the constructor
    // returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // The socket already queues connections; this only makes sure stop() will find the loop running.
    for (long spins = 0; !server_->is_running() && spins < 100'000'000; ++spins) std::this_thread::yield();
}

EchoServer::~EchoServer() {
    // The thread must end before the members its handlers use are destroyed, and destroying a
    // joinable thread would terminate the program.
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

void EchoServer::answer(const std::string& path, CannedAnswer canned) {
    std::lock_guard lock(mutex_);
    canned_[path] = std::move(canned);
}

std::optional<CannedAnswer> EchoServer::cannedFor(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = canned_.find(path);
    if (it == canned_.end()) return std::nullopt;
    // Returned as a copy, so it stays valid after the lock is released even if answer() replaces
    // the entry.
    return it->second;
}

void EchoServer::handle(ReceivedRequest request, const std::string& path, httplib::Response& res) {
    // This reads request.body, so it must come before the move below. A multipart post echoes an
    // empty body, as its content is in the parts.
    CannedAnswer canned = cannedFor(path).value_or(CannedAnswer::of(200, request.body, "text/plain"));
    {
        std::unique_lock lock(mutex_);
        received_.push_back(std::move(request));
        arrived_.notify_all();
        // The count covers every request since the server started, this one included. With a wait
        // for 2, the first request sees 1 and sleeps, releasing the lock; the second makes it 2
        // and both go on. A wait of 0 or 1 is met at once.
        const auto enough = [&] { return received_.size() >= std::size_t(canned.waitForRequests); };
        if (!arrived_.wait_for(lock, kHoldLimit, enough)) canned = CannedAnswer::of(504, "the awaited requests never came", "text/plain");
    }
    sendAnswer(res, canned);
}

std::vector<ReceivedRequest> EchoServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::size_t EchoServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return received_.size();
}

}  // namespace kampus::test
