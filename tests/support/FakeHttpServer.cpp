#include "tests/support/FakeHttpServer.h"

#include <atomic>
#include <thread>

#include <httplib.h>

namespace kampus::test {

struct FakeHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    std::atomic<int> requests{0};
};

FakeHttpServer::FakeHttpServer(int status, std::string body, std::string contentType) : impl_(std::make_unique<Impl>()) {
    auto handler = [this, status, body, contentType](const httplib::Request&, httplib::Response& res) {
        ++impl_->requests;
        res.status = status;
        res.set_content(body, contentType);
    };
    impl_->server.set_keep_alive_max_count(1);  // so stopping never waits on an idle connection
    impl_->server.Post(".*", handler);
    impl_->server.Get(".*", handler);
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

}  // namespace kampus::test
