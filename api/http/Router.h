// The endpoints of kampus-api and the one place that runs them. Two kinds of route share one table:
// the client's form posts (multipart ones on the upload routes), whose form is decoded here and
// whose every failure becomes a "failed" JSON answer (never a 500), and pages (web pages, bucket
// files) whose handler writes the whole answer. Area files add routes here.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <httplib.h>

#include "api/http/Form.h"
#include "api/http/Multipart.h"
#include "platform/record/Record.h"
#include "protocol/Accounts.h"

namespace kampus::api {

// Where the endpoint families live below the host root.
inline constexpr std::string_view kApiBasePath = "play/api/";
inline constexpr std::string_view kDirectoryBasePath = "play/apimerapin/";

// Request bodies beyond this are refused with 413, except on the routes that take uploads.
inline constexpr std::size_t kMaxBodyBytes = 1024 * 1024;

using UploadedFiles = std::vector<MultipartFile>;
const UploadedFiles& noUploadedFiles();
// The first file part named `field`, or null.
const MultipartFile* uploadedFile(const UploadedFiles& files, std::string_view field);

struct ApiRequest {
    const httplib::Request& http;
    const Form& form;
    // The file parts of a multipart post (routes added with acceptUploads only).
    const UploadedFiles& files = noUploadedFiles();

    const std::string& field(std::string_view name) const { return form.field(name); }
    const MultipartFile* file(std::string_view name) const { return uploadedFile(files, name); }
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

// A request to a page: the query of its address (empty when it is not valid URL-encoded UTF-8) and,
// for a post, its form.
struct PageRequest {
    const httplib::Request& http;
    const Form& query;
    const Form& form;
    // The path below the route's prefix, for routes added with getUnder.
    std::string_view rest;
    const UploadedFiles& files = noUploadedFiles();

    const MultipartFile* file(std::string_view name) const { return uploadedFile(files, name); }
};

// Returns the whole answer (status, headers, body). An HttpFailure or any other exception becomes a
// short plain page with that status (500 for the others).
using PageHandler = std::function<httplib::Response(const PageRequest&)>;

class Router {
public:
    // Paths are relative to the host root ("play/api/token.php"). Add every route before serving;
    // one path may take a GET page and a POST (form or page) together.
    void postForm(std::string path, FormHandler handler);
    void postPage(std::string path, PageHandler handler);
    // GET, and HEAD through the same handler (the connection sends the head only).
    void getPage(std::string path, PageHandler handler);
    // GET and HEAD of every path below `prefix` ("merapin/"), when no exact path matches.
    void getUnder(std::string prefix, PageHandler handler);
    // Lets the POST of `path` be multipart/form-data (its text parts become the form, its file parts
    // the request's files) with a body of up to `maxBodyBytes`; every other route keeps kMaxBodyBytes
    // and form bodies only.
    void acceptUploads(std::string path, std::size_t maxBodyBytes);

    // The largest body `path` (the request target without its query, URL-decoded, no leading "/")
    // may carry, and the largest any route may: the front end reads no more than these.
    std::size_t bodyLimit(std::string_view path) const;
    std::size_t largestBodyLimit() const { return largestBodyLimit_; }
    // True for a path added with acceptUploads.
    bool takesUploads(std::string_view path) const;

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
    struct Route {
        FormHandler form;     // POST, JSON answer
        PageHandler postPage; // POST, whole answer
        PageHandler get;      // GET and HEAD
        bool uploads = false; // multipart bodies accepted
        std::size_t bodyLimit = kMaxBodyBytes;
        std::string allowed() const;
    };
    struct Body {
        Form form;
        UploadedFiles files;
    };

    // The JSON answer of the request's route; `status` changes only for an HttpFailure.
    std::string runForm(const FormHandler& route, const httplib::Request& req, int& status) const;
    httplib::Response runPage(const PageHandler& route, const httplib::Request& req, std::string_view rest) const;
    Route& at(std::string path);
    // The request's form (and, where the route takes uploads, its files). Throws HttpFailure: 400
    // for a body that cannot be read, 415 for a type the route does not take.
    Body bodyOf(const httplib::Request& req) const;

    std::unordered_map<std::string, Route> routes_;
    std::vector<std::pair<std::string, PageHandler>> prefixes_;
    std::size_t largestBodyLimit_ = kMaxBodyBytes;
};

}  // namespace kampus::api
