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
        case 413: return "Request body is larger than 1 MiB";
        case 414: return "Request address is too long";
        default: return "Request refused";
    }
}

// Reads the whole body (so the connection stays in step for its next request) within the limit.
std::string readBody(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
    std::string body;
    bool overflow = false;
    auto keep = [&](const char* data, std::size_t n) {
        if (body.size() + n > kMaxBodyBytes) {
            overflow = true;
            return false;
        }
        body.append(data, n);
        return true;
    };
    bool complete;
    if (req.is_multipart_form_data()) {
        complete = reader([](const httplib::MultipartFormData&) { return true; }, keep);
    } else {
        complete = reader(keep);
    }
    if (!complete && (overflow || res.status == 413)) {
        // Past our limit the rest of the body was never read: this connection cannot go on.
        if (overflow) res.set_header("Connection", "close");
        throw HttpFailure(413, messageForStatus(413));
    }
    if (!complete) throw HttpFailure(400, "The request body could not be read");
    return body;
}

}  // namespace

std::string Router::failedAnswer(std::string_view message) {
    return answer(protocol::ServerResponds{protocol::kFailed, std::string(message)});
}

Router::Router(httplib::Server& server) {
    server.set_payload_max_length(kMaxBodyBytes);
    server.Post(".*", [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        handle(req, res, reader);
    });
    // Routed before any body is read, so the other methods never reach the form handling.
    server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (req.method == "POST" || req.path.empty() || !routes_.contains(req.path.substr(1))) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        res.status = 405;
        res.set_header("Allow", "POST");
        res.set_content(failedAnswer(messageForStatus(405)), kJson);
        return httplib::Server::HandlerResponse::Handled;
    });
    // Statuses the library sets itself (unknown path, bad request line, oversized body) still get
    // an answer the client can decode.
    server.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request&, httplib::Response& res) {
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            res.set_content(failedAnswer(messageForStatus(res.status)), kJson);
            return httplib::Server::HandlerResponse::Handled;
        }));
    server.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        Log::Error("unexpected failure while answering " + req.path);
        res.status = 200;
        res.set_content(failedAnswer("Request failed"), kJson);
    });
}

void Router::postForm(std::string path, FormHandler handler) { routes_[std::move(path)] = std::move(handler); }

void Router::handle(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) const {
    int status = 200;
    std::string body;
    try {
        const std::string content = readBody(req, res, reader);
        auto route = req.path.empty() ? routes_.end() : routes_.find(req.path.substr(1));
        if (route == routes_.end()) throw HttpFailure(404, messageForStatus(404));
        const std::string type = mediaType(req);
        if (!content.empty() && type != "application/x-www-form-urlencoded") {
            throw HttpFailure(415, "Send the fields as application/x-www-form-urlencoded");
        }
        auto form = Form::parse(content);
        if (!form) throw HttpFailure(400, "The form is not valid URL-encoded UTF-8 text");
        body = route->second(ApiRequest{req, *form});
    } catch (const HttpFailure& failure) {
        status = failure.status();
        body = failedAnswer(failure.what());
    } catch (const StoreError& e) {
        Log::Error("database failure on " + req.path + ": " + e.what());
        body = failedAnswer("The service is busy, please try again");
    } catch (const std::exception& e) {
        Log::Error("failure on " + req.path + ": " + e.what());
        body = failedAnswer("Request failed");
    }
    res.status = status;
    res.set_content(body, kJson);
}

}  // namespace kampus::api
