#include "platform/http/HttpClient.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/http/Transfer.h"

namespace kampus {
namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct HttpClient::Impl {
    explicit Impl(Engine& e) : engine(e), multi(curl_multi_init()) {}
    ~Impl() {
        // Unsettled calls are dropped with the engine: nobody is left to hear them.
        for (auto& [easy, transfer] : running) curl_multi_remove_handle(multi, easy);
        running.clear();
        if (multi) curl_multi_cleanup(multi);
    }

    // Settles the promise; its continuation decides whether its owner is still there to hear it.
    void deliver(http::Transfer& transfer, const std::function<void(http::Transfer&)>& settle) {
        engine.runGuarded([&] { settle(transfer); });
    }

    Engine& engine;
    CURLM* multi;
    std::unordered_map<CURL*, std::unique_ptr<http::Transfer>> running;
    // Refused before they reached the network; settled at the next poll, never inside send().
    std::vector<std::pair<std::unique_ptr<http::Transfer>, std::string>> refused;
};

HttpClient::HttpClient(Engine& engine) {
    initCurlOnce();
    impl_ = std::make_unique<Impl>(engine);
}

HttpClient::~HttpClient() = default;

Promise<HttpResponse> HttpClient::send(HttpRequest request) {
    auto transfer = std::make_unique<http::Transfer>(std::move(request));
    Promise<HttpResponse> promise = transfer->promise;

    std::string problem = transfer->setupError();
    if (problem.empty() && !impl_->multi) problem = "the HTTP client could not start";
    if (problem.empty() && curl_multi_add_handle(impl_->multi, transfer->handle()) != CURLM_OK)
        problem = "could not queue the HTTP transfer";
    if (!problem.empty()) {
        impl_->refused.emplace_back(std::move(transfer), std::move(problem));
        return promise;
    }
    CURL* easy = transfer->handle();
    impl_->running.emplace(easy, std::move(transfer));
    return promise;
}

std::size_t HttpClient::inFlight() const { return impl_->running.size() + impl_->refused.size(); }

void HttpClient::pollFrame() {
    // Continuations may start new calls: work on what is due now, then let them queue freely.
    auto refused = std::move(impl_->refused);
    impl_->refused.clear();
    for (auto& [transfer, message] : refused)
        impl_->deliver(*transfer, [&message = message](http::Transfer& t) { t.fail(message); });

    if (impl_->running.empty()) return;
    int stillRunning = 0;
    curl_multi_perform(impl_->multi, &stillRunning);

    std::vector<std::pair<std::unique_ptr<http::Transfer>, CURLcode>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;  // read before removing: the message dies with it
        curl_multi_remove_handle(impl_->multi, easy);
        auto it = impl_->running.find(easy);
        if (it == impl_->running.end()) continue;
        finished.emplace_back(std::move(it->second), code);
        impl_->running.erase(it);
    }
    // Listeners may start new calls, which grow `running`: tell them from a list made first.
    std::vector<http::Transfer*> receiving;
    for (auto& [easy, transfer] : impl_->running) receiving.push_back(transfer.get());
    for (http::Transfer* transfer : receiving)
        impl_->deliver(*transfer, [](http::Transfer& t) { t.reportProgress(); });
    for (auto& [transfer, code] : finished)
        impl_->deliver(*transfer, [code = code](http::Transfer& t) {
            if (code == CURLE_OK) t.reportProgress();  // the last bytes, before the answer itself
            t.settle(code);
        });
}

void HttpClient::waitIo(int ms) {
    // Nothing on the wire (or only refusals, due at the next poll): nothing to wait for.
    if (impl_->running.empty() || !impl_->refused.empty() || ms <= 0) return;
    curl_multi_poll(impl_->multi, nullptr, 0, ms, nullptr);
}

}  // namespace kampus
