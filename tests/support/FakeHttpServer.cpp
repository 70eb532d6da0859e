/*
 * Runs an httplib server on a thread of its own, on a loopback port the system picks, and counts
 * the requests it gets. Both constructors register one handler for every GET and POST path and
 * then call listen, which returns once the accept loop runs. Handlers run on the server's threads
 * while the test reads the counts, so the total is atomic and the map per endpoint is guarded by a
 * mutex.
 */
#include "tests/support/FakeHttpServer.h"

#include <atomic>
#include <mutex>
#include <thread>

#include <httplib.h>

namespace kampus::test {

struct FakeHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    std::atomic<int> requests{0};
    mutable std::mutex mutex;
    std::map<std::string, int> perEndpoint;

    void count(const std::string& endpoint) {
        ++requests;
        std::lock_guard lock(mutex);
        ++perEndpoint[endpoint];
    }
};

namespace {

// "/play/api/token.php" gives "token.php"; without a slash, npos + 1 wraps to 0 and the whole path
// is returned.
std::string endpointOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

FakeHttpServer::FakeHttpServer(int status, std::string body, std::string contentType) : impl_(std::make_unique<Impl>()) {
    auto handler = [this, status, body, contentType](const httplib::Request& req, httplib::Response& res) {
        // Counted before the reply is filled in, so a client that has its answer already finds its
        // request in both counts.
        impl_->count(endpointOf(req.path));
        res.status = status;
        res.set_content(body, contentType);
    };
    impl_->server.Post(".*", handler);
    impl_->server.Get(".*", handler);
    listen();
}

FakeHttpServer::FakeHttpServer(std::map<std::string, FakeRoute> routes) : impl_(std::make_unique<Impl>()) {
    auto handler = [this, routes = std::move(routes)](const httplib::Request& req, httplib::Response& res) {
        const std::string endpoint = endpointOf(req.path);
        impl_->count(endpoint);
        const auto route = routes.find(endpoint);
        // The request has been counted by now, so a test can also ask how often an unknown
        // endpoint was called.
        if (route == routes.end()) {
            res.status = 404;
            return;
        }
        FakeForm form;
        for (const auto& [key, value] : req.params) form[key] = value;  // httplib parsed the posted form
        for (const auto& [key, part] : req.files) {
            // Parts come after the plain parameters, so a part replaces a parameter of the same
            // name.
            form[key] = part.content;
            if (part.filename.empty()) continue;
            form[key + ":filename"] = part.filename;
            form[key + ":content_type"] = part.content_type;
        }
        const FakeReply reply = route->second(form);
        res.status = reply.status;
        res.set_content(reply.body, "application/json");
    };
    impl_->server.Post(".*", handler);
    impl_->server.Get(".*", handler);
    listen();
}

void FakeHttpServer::listen() {
    impl_->server.set_keep_alive_max_count(1);  // so stopping never waits on an idle connection
    port_ = impl_->server.bind_to_any_port("127.0.0.1");
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // The port listens once bound, but a stop before the accept loop runs is lost and the join in
    // the destructor would never return.
    while (!impl_->server.is_running()) std::this_thread::yield();
}

FakeHttpServer::~FakeHttpServer() {
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int FakeHttpServer::requests() const { return impl_->requests.load(); }

int FakeHttpServer::requests(const std::string& endpoint) const {
    std::lock_guard lock(impl_->mutex);
    // A lookup with find adds no entry for an endpoint that was never called.
    const auto it = impl_->perEndpoint.find(endpoint);
    return it == impl_->perEndpoint.end() ? 0 : it->second;
}

}  // namespace kampus::test
