/*
 * Keeps the route table and turns a complete request into a response. respond looks for an exact
 * path first, then for a prefix, and hands over to runForm for JSON answers or runPage for whole
 * pages. Both decode the body through bodyOf and catch what a handler throws, so exceptions
 * derived from std::exception end as answers. Routes are added without a lock while respond only
 * reads them, which is why registration must be finished before requests are served from several
 * threads.
 */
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
    // Without a semicolon, find gives npos and the whole value is kept. "Multipart/Form-Data;
    // boundary=x" comes out as "multipart/form-data".
    type = type.substr(0, type.find(';'));
    while (!type.empty() && type.back() == ' ') type.pop_back();
    while (!type.empty() && type.front() == ' ') type.erase(type.begin());
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char above 127 can have.
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return type;
}

std::string messageForStatus(int status) {
    switch (status) {
        case 400: return "Bad request";
        case 404: return "Unknown endpoint";
        case 405: return "This endpoint does not take this method";
        case 408: return "The request came in too slowly";
        case 413: return "Request body is too large";
        case 414: return "Request address is too long";
        case 431: return "Request headers are too large";
        case 503: return "Too many connections from your address";
        default: return "Request refused";
    }
}

}  // namespace

const UploadedFiles& noUploadedFiles() {
    // A static object, because requests hold a reference to it by default and must never refer to
    // a destroyed temporary.
    static const UploadedFiles none;
    return none;
}

// The pointer leads into `files`, so it is valid only as long as that vector, which for a request
// means until its handler returns.
const MultipartFile* uploadedFile(const UploadedFiles& files, std::string_view field) {
    for (const auto& f : files) {
        if (f.field == field) return &f;
    }
    return nullptr;
}

std::string Router::failedAnswer(std::string_view message) {
    return answer(protocol::ServerResponds{protocol::kFailed, std::string(message)});
}

httplib::Response Router::refusal(int status) {
    httplib::Response res;
    res.status = status;
    res.set_content(failedAnswer(messageForStatus(status)), kJson);
    return res;
}

// Creates an empty route on first use, so the registration calls for one path can come in any
// order and add to each other. Registering the same kind twice replaces the earlier handler.
Router::Route& Router::at(std::string path) { return routes_[std::move(path)]; }

void Router::postForm(std::string path, FormHandler handler) { at(std::move(path)).form = std::move(handler); }
void Router::postPage(std::string path, PageHandler handler) { at(std::move(path)).postPage = std::move(handler); }
void Router::getPage(std::string path, PageHandler handler) { at(std::move(path)).get = std::move(handler); }
void Router::acceptUploads(std::string path, std::size_t maxBodyBytes) {
    Route& route = at(std::move(path));
    route.uploads = true;
    route.bodyLimit = maxBodyBytes;
    // Only ever grows from kMaxBodyBytes: a route with a smaller limit leaves it alone.
    largestBodyLimit_ = std::max(largestBodyLimit_, maxBodyBytes);
}

std::size_t Router::bodyLimit(std::string_view path) const {
    const auto found = routes_.find(std::string(path));
    // Unknown paths and those served by a prefix get the default limit.
    return found == routes_.end() ? kMaxBodyBytes : found->second.bodyLimit;
}

bool Router::takesUploads(std::string_view path) const {
    const auto found = routes_.find(std::string(path));
    return found != routes_.end() && found->second.uploads;
}

void Router::getUnder(std::string prefix, PageHandler handler) {
    prefixes_.emplace_back(std::move(prefix), std::move(handler));
}

std::string Router::Route::allowed() const {
    std::string methods;
    if (get) methods = "GET, HEAD";
    // A path with a page and a form gives "GET, HEAD, POST", one with only a form gives "POST".
    if (form || postPage) methods += methods.empty() ? "POST" : ", POST";
    return methods;
}

httplib::Response Router::respond(const httplib::Request& req) const {
    // Routes are stored without the leading slash, so "/play/api/x" is looked up as "play/api/x".
    // The empty check is needed because substr(1) throws on an empty string.
    const std::string path = req.path.empty() ? "" : req.path.substr(1);
    const bool reading = req.method == "GET" || req.method == "HEAD";
    const auto found = req.path.empty() ? routes_.end() : routes_.find(path);
    if (found == routes_.end()) {
        for (const auto& [prefix, handler] : prefixes_) {
            // The path must be longer than the prefix, so "merapin/" alone does not match
            // "merapin/", while "merapin/a" does and passes "a" as the rest. Prefixes are tried in
            // the order they were added and the first match wins, so a broad one hides a narrower
            // one added later.
            if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0) {
                if (reading) return runPage(handler, req, std::string_view(path).substr(prefix.size()));
                auto res = refusal(405);
                res.set_header("Allow", "GET, HEAD");
                return res;
            }
        }
        return refusal(404);
    }
    // Once an exact path is found the prefixes are out of play, even if the method then turns out
    // to be wrong.
    const Route& route = found->second;
    if (reading && route.get) return runPage(route.get, req, {});
    // If a path has both kinds of POST handler, the page takes the request and the form handler is
    // not run.
    if (req.method == "POST" && route.postPage) return runPage(route.postPage, req, {});
    if (req.method != "POST" || !route.form) {
        auto res = refusal(405);
        res.set_header("Allow", route.allowed());
        return res;
    }
    int status = 200;
    std::string body = runForm(route.form, req, status);
    httplib::Response res;
    res.status = status;
    res.set_content(body, kJson);
    return res;
}

Router::Body Router::bodyOf(const httplib::Request& req) const {
    // The leading slash is dropped to match the table's keys, after the check that there is a
    // character to drop.
    const bool uploads = !req.path.empty() && takesUploads(std::string_view(req.path).substr(1));
    const auto invalid = [] { return HttpFailure(400, "The form is not valid: malformed encoding, or text that is not UTF-8"); };
    if (uploads && mediaType(req) == "multipart/form-data") {
        const auto boundary = multipartBoundary(req.get_header_value("Content-Type"));
        // A bad boundary and a badly framed body both leave parts empty and end in the same 400.
        auto parts = boundary ? parseMultipart(*boundary, req.body) : std::nullopt;
        if (!parts) throw invalid();
        return Body{Form(std::move(parts->fields)), std::move(parts->files)};
    }
    // An empty body is let through whatever its type, so a post without fields still reaches its
    // handler. A multipart post to a route without uploads stops here with 415.
    if (!req.body.empty() && mediaType(req) != "application/x-www-form-urlencoded") {
        throw HttpFailure(415, uploads ? "Send the fields as multipart/form-data"
                                       : "Send the fields as application/x-www-form-urlencoded");
    }
    auto form = Form::parse(req.body);
    if (!form) throw invalid();
    return Body{std::move(*form), {}};
}

std::string Router::runForm(const FormHandler& route, const httplib::Request& req, int& status) const {
    // HttpFailure is itself a std::exception, so its handler has to stand before the general one
    // or its status and message would be lost. The other two leave `status` at the caller's 200
    // and put the details in the log only.
    try {
        const Body body = bodyOf(req);
        return route(ApiRequest{req, body.form, body.files});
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

httplib::Response Router::runPage(const PageHandler& route, const httplib::Request& req, std::string_view rest) const {
    auto plain = [](int status, const std::string& text) {
        httplib::Response res;
        res.status = status;
        res.set_content(text + "\n", "text/plain; charset=utf-8");
        return res;
    };
    try {
        const auto mark = req.target.find('?');
        // An address whose query cannot be read counts as one without a query: each page then
        // answers as it does for missing values (a "not found" page, not a bare 400).
        const Form none;
        // The npos case is handled apart because npos + 1 wraps to 0 and would parse the whole
        // address as a query. For "/a?x=1" the parsed part is "x=1".
        auto query = Form::parse(mark == std::string::npos ? std::string_view() : std::string_view(req.target).substr(mark + 1));
        std::optional<Body> body;
        if (req.method == "POST") body = bodyOf(req);
        // The request holds references to these locals and to the path behind `rest`, so a handler
        // must copy whatever it needs after returning.
        return route(PageRequest{req, query ? *query : none, body ? body->form : none, rest,
                                 body ? body->files : noUploadedFiles()});
    } catch (const HttpFailure& failure) {
        return plain(failure.status(), failure.what());
    } catch (const StoreError& e) {
        Log::Error("database failure on " + req.path + ": " + e.what());
        // Pages report a store failure as 503, where runForm answers the same failure with status
        // 200.
        return plain(503, "Layanan sedang sibuk, coba lagi sebentar lagi.");
    } catch (const std::exception& e) {
        Log::Error("failure on " + req.path + ": " + e.what());
        return plain(500, "Permintaan gagal.");
    }
}

}  // namespace kampus::api
