/*
 * Builds GET and POST requests and sends them through the current engine's HttpClient. Api calls
 * take their headers from apiHeaders(), Http calls use the caller's or none, so the choice of
 * class decides whether the login token travels along. The Http GETs pass through mapAnswer, which
 * turns the response into text or bytes and hands errors on unchanged.
 */
#include "platform/http/Api.h"

#include "platform/http/HttpClient.h"

namespace kampus {
namespace {

Promise<HttpResponse> send(HttpRequest request) { return Engine::Current().service<HttpClient>().send(std::move(request)); }

// The stored login token goes with every API request, read when the request is made so that a
// login or logout counts from the next call on. Outside services never see it.
Headers apiHeaders() {
    const std::string token = Engine::Current().prefs().GetString("token");
    // Without a token the header is left out altogether, not sent with an empty value.
    if (token.empty()) return {};
    return {{"Authorization", "Bearer " + token}};
}

// The headers are taken by value, so the content type can be appended to a copy of the function's
// own.
HttpRequest formPost(const std::string& uri, const Form& form, Headers headers) {
    headers.emplace_back("Content-Type", kFormContentType);
    return {HttpRequest::Method::Post, uri, std::move(headers), encodeForm(form), std::nullopt};
}

template <class T, class Convert>
Promise<T> mapAnswer(Promise<HttpResponse> answer, Convert convert) {
    // Copies of this promise go into both continuations and back to the caller, so they must share
    // one state for the answer to arrive.
    Promise<T> mapped;
    answer.Then(detached, [mapped, convert](const HttpResponse& r) { mapped.resolve(convert(r)); },
                [mapped](const HttpError& e) { mapped.reject(e); });
    return mapped;
}

// Converts byte by byte: a char of -1 becomes 255, and an empty body gives an empty vector.
std::vector<std::uint8_t> bytesOf(const HttpResponse& r) { return {r.body.begin(), r.body.end()}; }

}  // namespace

Promise<HttpResponse> Api::PostRaw(const std::string& uri, const Form& form) {
    return send(formPost(uri, form, apiHeaders()));
}

Promise<HttpResponse> Api::PostMultipart(const std::string& uri, const Form& fields, const MultipartFile& file) {
    // The body string stays empty, since fields and file travel in the MultipartForm; unlike
    // formPost, no content type is added here.
    return send({HttpRequest::Method::Post, uri, apiHeaders(), {}, MultipartForm{fields, file}});
}

Promise<HttpResponse> Api::Get(const std::string& uri) {
    return send({HttpRequest::Method::Get, uri, apiHeaders(), {}, std::nullopt});
}

Promise<std::string> Http::GetText(const std::string& uri) {
    return mapAnswer<std::string>(send({HttpRequest::Method::Get, uri, {}, {}, std::nullopt}),
                                  [](const HttpResponse& r) { return r.body; });
}

Promise<std::vector<std::uint8_t>> Http::GetBytes(const std::string& uri) {
    return mapAnswer<std::vector<std::uint8_t>>(send({HttpRequest::Method::Get, uri, {}, {}, std::nullopt}), bytesOf);
}

Promise<std::vector<std::uint8_t>> Http::GetBytes(const std::string& uri, const Component& owner,
                                                  std::function<void(const TransferProgress&)> onProgress) {
    HttpRequest request{HttpRequest::Method::Get, uri, {}, {}, std::nullopt};
    // The callback can outlive the owner, so it holds a lifetime token and not a reference. Once
    // the token expires progress is dropped, but the download goes on and still settles the
    // promise.
    request.onProgress = [alive = owner.lifetime(), onProgress = std::move(onProgress)](const TransferProgress& p) {
        if (!alive.expired() && onProgress) onProgress(p);
    };
    return mapAnswer<std::vector<std::uint8_t>>(send(std::move(request)), bytesOf);
}

Promise<HttpResponse> Http::PostJson(const std::string& uri, const std::string& body, const Headers& headers) {
    // The headers go on as given: a JSON content type is the caller's to supply.
    return send({HttpRequest::Method::Post, uri, headers, body, std::nullopt});
}

}  // namespace kampus
