// The engine's HTTP transport: one libcurl multi handle per engine, advanced between frames without
// threads, settling each answer's promise on the main thread in the order the answers arrive.
//
// Reached as Engine::Current().service<HttpClient>(); Api:: and Http:: build the requests. Whether an
// answer is still wanted is the continuation's owner's matter (Promise::Then): the transfer always
// completes.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/http/HttpTypes.h"
#include "platform/http/Promise.h"

namespace kampus {

struct MultipartForm {
    Form fields;  // text parts, sent in this order before the file
    MultipartFile file;
};

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string uri;  // used exactly as given
    Headers headers;
    std::string body;                        // POST body (ignored for multipart)
    std::optional<MultipartForm> multipart;  // POST as multipart/form-data instead of `body`
    // Told on the main thread, between frames, whenever more of the answer arrived; never after
    // the promise settled.
    std::function<void(const TransferProgress&)> onProgress = {};
};

// Transport defaults; no caller sets time-outs, retries or limits.
struct HttpLimits {
    static constexpr long kConnectTimeoutMs = 10'000;
    static constexpr long kTotalTimeoutMs = 120'000;  // generous: uploads of class material
    static constexpr std::size_t kMaxAnswerBytes = std::size_t(64) << 20;
    static constexpr long kMaxRedirects = 5;  // GET only; a POST is never redirected
};

class HttpClient : public EngineService {
public:
    explicit HttpClient(Engine& engine);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the transfer. The promise settles during a later pollFrame: resolved with a status below
    // 400, rejected with the transport's error text or "HTTP <status>" otherwise. Never settles
    // synchronously, so continuations attached right after the call always see the answer.
    Promise<HttpResponse> send(HttpRequest request);

    // Transfers started and not yet settled (or skipped).
    std::size_t inFlight() const;

    void pollFrame() override;
    void waitIo(int ms) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kampus
