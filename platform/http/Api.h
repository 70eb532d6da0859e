// The one way the client talks to kampus-api and other web services.
//
//   Api::Post<UserInfo>(uri, Form{{"token", token}})
//       .Then(*this, [this](const UserInfo& info) { … },
//             [this](const HttpError& e) { Log::Info("Error" + e.message); … });
//
// Every call is a POST (or GET) through the running engine's HTTP client; continuations run on the
// main thread during a later frame, in the order answers arrive, and only while the component named
// in Then still exists (Promise.h). When a login token is stored, every Api request carries it as
// "Authorization: Bearer …"; callers never set it. Requests to outside services (Http::) carry none.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/HttpTypes.h"
#include "platform/http/Promise.h"
#include "platform/record/Record.h"

namespace kampus {

class Api {
public:
    // POST the form and decode the JSON answer into R (the record rules of Record.h). A network
    // failure, a status of 400 or above, or an undecodable body runs the error continuation.
    template <class R>
    static Promise<R> Post(const std::string& uri, const Form& form);
    // POST the form; the raw answer (status below 400) or the error.
    static Promise<HttpResponse> PostRaw(const std::string& uri, const Form& form);
    // POST a multipart form: text fields in order, then the file part.
    static Promise<HttpResponse> PostMultipart(const std::string& uri, const Form& fields, const MultipartFile& file);
    // GET through the API (bearer token added), raw answer.
    static Promise<HttpResponse> Get(const std::string& uri);
};

class Http {
public:
    static Promise<std::string> GetText(const std::string& uri);
    static Promise<std::vector<std::uint8_t>> GetBytes(const std::string& uri);
    // The same GET, telling `onProgress` how much arrived while `owner` exists (a file download
    // that shows a bar or a percentage).
    static Promise<std::vector<std::uint8_t>> GetBytes(const std::string& uri, const Component& owner,
                                                       std::function<void(const TransferProgress&)> onProgress);
    // POST a raw body (JSON) with the caller's headers; the answer text (status below 400).
    static Promise<HttpResponse> PostJson(const std::string& uri, const std::string& body, const Headers& headers);
};

template <class R>
Promise<R> Api::Post(const std::string& uri, const Form& form) {
    Promise<R> decoded;
    PostRaw(uri, form).Then(
        detached, [decoded](const HttpResponse& r) {
            if (auto v = record::decode<R>(r.body)) decoded.resolve(std::move(*v));
            else decoded.reject({"undecodable answer: " + r.body.substr(0, 200), r.status, r.body});
        },
        [decoded](const HttpError& e) { decoded.reject(e); });
    return decoded;
}

}  // namespace kampus
