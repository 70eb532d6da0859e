// The browser build's HTTP transport: emscripten's fetch API (the page's XMLHttpRequest). The
// browser calls back between frames; answers are queued there and settled in pollFrame, in the order
// they arrived, so the promise contract is the desktop's. The browser itself decides on redirects,
// compression and which headers a page may set.
#include "platform/http/HttpClient.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <vector>

namespace kampus {
namespace {

std::string describeSize(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// A multipart/form-data body with a boundary that occurs in none of its parts.
std::string encodeMultipart(const MultipartForm& form, std::string& boundary) {
    const auto contains = [&](const std::string& b) {
        if (std::any_of(form.fields.begin(), form.fields.end(), [&](const auto& f) {
                return f.first.find(b) != std::string::npos || f.second.find(b) != std::string::npos;
            }))
            return true;
        return std::search(form.file.data.begin(), form.file.data.end(), b.begin(), b.end()) != form.file.data.end();
    };
    unsigned counter = 0;
    do boundary = "kampus-form-" + std::to_string(emscripten_random() * 1e9) + "-" + std::to_string(counter++);
    while (contains(boundary));

    std::string body;
    const auto part = [&](const std::string& disposition, const std::string& type) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; " + disposition + "\r\n";
        if (!type.empty()) body += "Content-Type: " + type + "\r\n";
        body += "\r\n";
    };
    for (const auto& [name, value] : form.fields) {
        part("name=\"" + name + "\"", "");
        body += value + "\r\n";
    }
    const MultipartFile& file = form.file;
    part("name=\"" + file.field + "\"; filename=\"" + file.filename + "\"",
         file.mimeType.empty() ? "application/octet-stream" : file.mimeType);
    body.append(reinterpret_cast<const char*>(file.data.data()), file.data.size());
    body += "\r\n--" + boundary + "--\r\n";
    return body;
}

// A field or file name with a quote or line break would end its part's header early.
bool isSafePartName(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return c == '"' || c == '\r' || c == '\n' || c == '\0'; });
}

}  // namespace

struct HttpClient::Impl {
    struct Call {
        Impl* owner = nullptr;
        HttpRequest request;
        Promise<HttpResponse> promise;
        std::string body;
        std::vector<std::string> headerText;  // name, value, name, value …
        std::vector<const char*> headerList;  // pointers into headerText, ending in null
        emscripten_fetch_t* fetch = nullptr;
        TransferProgress progress, reported;
        bool finished = false;
        bool succeeded = false;
        long status = 0;
        std::string answer;
        std::string error;
    };

    explicit Impl(Engine& e) : engine(e) {}
    ~Impl() {
        // Unsettled calls are dropped with the engine: nobody is left to hear them. Closing a fetch
        // that is under way aborts it, and its callbacks do not come.
        for (auto& call : calls)
            if (call.fetch) emscripten_fetch_close(call.fetch);
    }

    static Call& callOf(emscripten_fetch_t* fetch) { return *static_cast<Call*>(fetch->userData); }

    static void onProgress(emscripten_fetch_t* fetch) {
        Call& call = callOf(fetch);
        call.progress = {fetch->dataOffset + fetch->numBytes, fetch->totalBytes};
    }
    static void onEnd(emscripten_fetch_t* fetch, bool success) {
        Call& call = callOf(fetch);
        call.status = fetch->status;
        call.progress = {fetch->numBytes, fetch->totalBytes ? fetch->totalBytes : fetch->numBytes};
        if (fetch->numBytes > HttpLimits::kMaxAnswerBytes) call.error = "answer larger than " + describeSize(HttpLimits::kMaxAnswerBytes);
        else if (fetch->data) call.answer.assign(fetch->data, std::size_t(fetch->numBytes));
        // A status of 0 is the browser's word for "no answer": offline, refused, or timed out.
        if (call.error.empty() && fetch->status == 0) call.error = "no answer from the server (" + call.request.uri + ")";
        call.succeeded = success && call.error.empty() && fetch->status < 400;
        call.finished = true;
        emscripten_fetch_close(fetch);
        call.fetch = nullptr;
        call.owner->arrived.push_back(&call);
    }
    static void onSuccess(emscripten_fetch_t* fetch) { onEnd(fetch, true); }
    static void onError(emscripten_fetch_t* fetch) { onEnd(fetch, false); }

    // Starts the fetch; an empty answer, or why it could not start.
    std::string start(Call& call) {
        const HttpRequest& r = call.request;
        for (const auto& [name, value] : r.headers) {
            if (!isSafeHeader(name, value)) return "refused request header: empty name, or a line break in name or value";
            call.headerText.push_back(name);
            call.headerText.push_back(value);
        }
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, r.method == HttpRequest::Method::Get ? "GET" : "POST");
        if (r.method == HttpRequest::Method::Post) {
            if (r.multipart) {
                for (const auto& [name, value] : r.multipart->fields)
                    if (!isSafePartName(name)) return "refused form field name";
                if (!isSafePartName(r.multipart->file.field) || !isSafePartName(r.multipart->file.filename))
                    return "refused file name";
                std::string boundary;
                call.body = encodeMultipart(*r.multipart, boundary);
                call.headerText.push_back("Content-Type");
                call.headerText.push_back("multipart/form-data; boundary=" + boundary);
                call.request.multipart.reset();  // the body holds the one copy of an upload
            } else {
                call.body = r.body;
            }
            attr.requestData = call.body.data();
            attr.requestDataSize = call.body.size();
        }
        for (const auto& text : call.headerText) call.headerList.push_back(text.c_str());
        call.headerList.push_back(nullptr);
        attr.requestHeaders = call.headerList.data();
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = HttpLimits::kTotalTimeoutMs;
        attr.userData = &call;
        attr.onsuccess = &Impl::onSuccess;
        attr.onerror = &Impl::onError;
        attr.onprogress = &Impl::onProgress;
        call.fetch = emscripten_fetch(&attr, r.uri.c_str());
        return call.fetch ? std::string() : "could not start the HTTP transfer";
    }

    void settle(Call& call) {
        if (call.succeeded) call.promise.resolve({call.status, std::move(call.answer)});
        else if (!call.error.empty()) call.promise.reject({call.error, call.status, {}});
        else call.promise.reject({"HTTP " + std::to_string(call.status), call.status, std::move(call.answer)});
    }

    void reportProgress(Call& call) {
        if (!call.request.onProgress || call.progress == call.reported || call.progress.received == 0) return;
        call.reported = call.progress;
        call.request.onProgress(call.progress);
    }

    void remove(Call* call) {
        calls.remove_if([&](const Call& c) { return &c == call; });
    }

    Engine& engine;
    std::list<Call> calls;        // stable addresses: the browser holds pointers to them
    std::vector<Call*> arrived;   // finished, in the order the browser told us
    std::vector<std::pair<Call*, std::string>> refused;  // settled at the next poll, never inside send()
};

HttpClient::HttpClient(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

HttpClient::~HttpClient() = default;

Promise<HttpResponse> HttpClient::send(HttpRequest request) {
    Impl::Call& call = impl_->calls.emplace_back();
    call.owner = impl_.get();
    call.request = std::move(request);
    Promise<HttpResponse> promise = call.promise;
    if (std::string problem = impl_->start(call); !problem.empty()) impl_->refused.emplace_back(&call, std::move(problem));
    return promise;
}

std::size_t HttpClient::inFlight() const { return impl_->calls.size(); }

void HttpClient::pollFrame() {
    // Continuations may start new calls: work on what is due now, then let them queue freely.
    auto refused = std::move(impl_->refused);
    impl_->refused.clear();
    for (auto& [call, message] : refused) {
        impl_->engine.runGuarded([&, call = call, &message = message] { call->promise.reject({message, 0, {}}); });
        impl_->remove(call);
    }
    auto arrived = std::move(impl_->arrived);
    impl_->arrived.clear();
    std::vector<Impl::Call*> receiving;
    for (auto& call : impl_->calls)
        if (!call.finished && call.fetch) receiving.push_back(&call);
    for (Impl::Call* call : receiving) impl_->engine.runGuarded([&] { impl_->reportProgress(*call); });
    for (Impl::Call* call : arrived) {
        impl_->engine.runGuarded([&] {
            if (call->succeeded) impl_->reportProgress(*call);  // the last bytes, before the answer itself
            impl_->settle(*call);
        });
        impl_->remove(call);
    }
}

// The browser delivers answers between frames; a page never blocks waiting for them.
void HttpClient::waitIo(int) {}

}  // namespace kampus
