// The endpoints of kampus-api and the one place that runs them: it decodes the form of a request the
// front end has read whole, turns every failure into a "failed" answer (never a 500), and writes the
// JSON. Area files add routes here.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include <httplib.h>

#include "api/http/Form.h"
#include "platform/record/Record.h"
#include "protocol/Accounts.h"

namespace kampus::api {

// Where the endpoint families live below the host root.
inline constexpr std::string_view kApiBasePath = "play/api/";
inline constexpr std::string_view kDirectoryBasePath = "play/apimerapin/";

// Request bodies beyond this are refused with 413.
inline constexpr std::size_t kMaxBodyBytes = 1024 * 1024;

struct ApiRequest {
    const httplib::Request& http;
    const Form& form;

    const std::string& field(std::string_view name) const { return form.field(name); }
    const std::string& clientAddress() const { return http.remote_addr; }
};

// Answers the request with this status and a "failed" answer carrying the message.
class HttpFailure : public std::runtime_error {
public:
    HttpFailure(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

// Returns the JSON body of a 200 answer; throws HttpFailure for another status.
using FormHandler = std::function<std::string(const ApiRequest&)>;

class Router {
public:
    // `path` is relative to the host root ("play/api/token.php"). Add every route before serving.
    void postForm(std::string path, FormHandler handler);

    // The answer to a complete request (body included); safe to call from many threads at once.
    httplib::Response respond(const httplib::Request& req) const;
    // A "failed" answer with this status, for requests refused before they reach a route.
    static httplib::Response refusal(int status);

    template <record::Record R>
    static std::string answer(const R& r) { return record::encode(r); }
    static std::string failedAnswer(std::string_view message);
    // A success answer in full; a failure as just `result` and `message`, the same shape for every
    // endpoint (no empty token or list that could be taken for data).
    template <record::Record R>
    static std::string outcome(const R& r) {
        return r.result == protocol::kFailed ? failedAnswer(r.message) : answer(r);
    }

private:
    // The JSON answer of the request's route; `status` changes only for an HttpFailure.
    std::string runRoute(const httplib::Request& req, int& status) const;

    std::unordered_map<std::string, FormHandler> routes_;
};

}  // namespace kampus::api
