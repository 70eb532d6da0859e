// One HTTP exchange on a libcurl easy handle: the handle, everything it points to (body, header
// list, multipart form, answer buffer) and the transport defaults. Internal to the HTTP client.
#pragma once

#include <memory>
#include <string>

#include <curl/curl.h>

#include "platform/http/HttpClient.h"

namespace kampus::http {

class Transfer {
public:
    // Configures the handle; on failure `setupError()` is non-empty and the handle must not be used.
    explicit Transfer(HttpRequest request);
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* handle() const { return easy_; }
    const std::string& setupError() const { return setupError_; }

    // Tells the request's progress listener how much arrived, when that changed since last told.
    void reportProgress();
    // Settles `promise` from the finished transfer's outcome.
    void settle(CURLcode code);
    // Settles `promise` with an error that happened before the transfer could start.
    void fail(const std::string& message);

    Promise<HttpResponse> promise;

private:
    static std::size_t onAnswerData(char* data, std::size_t size, std::size_t count, void* self);
    bool configure();
    bool addHeaders();
    bool addMultipart();

    HttpRequest request_;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    curl_mime* mime_ = nullptr;
    std::string answer_;
    bool answerTooLarge_ = false;
    TransferProgress reported_;
    std::string setupError_;
    char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace kampus::http
