#include "api/http/Router.h"

#include <algorithm>
#include <cctype>

#include "api/store/Store.h"
#include "platform/log/Log.h"
#include "protocol/Accounts.h"

namespace kampus::api {
namespace {

constexpr const char* kJson = "application/json";

std::string mediaType(const httplib::Request& req) {
    std::string type = req.get_header_value("Content-Type");
    type = type.substr(0, type.find(';'));
    while (!type.empty() && type.back() == ' ') type.pop_back();
    while (!type.empty() && type.front() == ' ') type.erase(type.begin());
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return type;
}

std::string messageForStatus(int status) {
    switch (status) {
        case 400: return "Bad request";
        case 404: return "Unknown endpoint";
        case 405: return "This endpoint takes POST only";
        case 408: return "The request came in too slowly";
        case 413: return "Request body is larger than 1 MiB";
        case 414: return "Request address is too long";
        case 431: return "Request headers are too large";
        case 503: return "Too many connections from your address";
        default: return "Request refused";
    }
}

}  // namespace

std::string Router::failedAnswer(std::string_view message) {
    return answer(protocol::ServerResponds{protocol::kFailed, std::string(message)});
}

httplib::Response Router::refusal(int status) {
    httplib::Response res;
    res.status = status;
    res.set_content(failedAnswer(messageForStatus(status)), kJson);
    return res;
}

void Router::postForm(std::string path, FormHandler handler) { routes_[std::move(path)] = std::move(handler); }

httplib::Response Router::respond(const httplib::Request& req) const {
    const bool known = !req.path.empty() && routes_.contains(req.path.substr(1));
    if (!known) return refusal(404);
    if (req.method != "POST") {
        auto res = refusal(405);
        res.set_header("Allow", "POST");
        return res;
    }
    int status = 200;
    std::string body = runRoute(req, status);
    httplib::Response res;
    res.status = status;
    res.set_content(body, kJson);
    return res;
}

std::string Router::runRoute(const httplib::Request& req, int& status) const {
    try {
        const auto& route = routes_.at(req.path.substr(1));
        const std::string type = mediaType(req);
        if (!req.body.empty() && type != "application/x-www-form-urlencoded") {
            throw HttpFailure(415, "Send the fields as application/x-www-form-urlencoded");
        }
        auto form = Form::parse(req.body);
        if (!form) throw HttpFailure(400, "The form is not valid URL-encoded UTF-8 text");
        return route(ApiRequest{req, *form});
    } catch (const HttpFailure& failure) {
        status = failure.status();
        return failedAnswer(failure.what());
    } catch (const StoreError& e) {
        Log::Error("database failure on " + req.path + ": " + e.what());
        return failedAnswer("The service is busy, please try again");
    } catch (const std::exception& e) {
        Log::Error("failure on " + req.path + ": " + e.what());
        return failedAnswer("Request failed");
    }
}

}  // namespace kampus::api
