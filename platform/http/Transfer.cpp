/*
 * Turns one HttpRequest into a configured libcurl easy handle, and the handle's outcome into a
 * settled promise. The constructor does the whole set-up, and a failure there leaves text in
 * setupError_. While the transfer runs, curl passes body bytes to onAnswerData, which gathers them
 * in answer_; settle then moves that buffer into the promise. The handle keeps raw pointers to
 * this object, the POST body and the error buffer, so the object must stay at one address while
 * the handle lives.
 */
#include "platform/http/Transfer.h"

#include <algorithm>

namespace kampus::http {
namespace {

std::string describeSize(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

}  // namespace

Transfer::Transfer(HttpRequest request) : request_(std::move(request)), easy_(curl_easy_init()) {
    if (!easy_) {
        setupError_ = "could not start an HTTP transfer";
        return;
    }
    // A refused header has already left its own reason; the general text fills in when an option,
    // a list entry or a form part failed without one.
    if (!configure() && setupError_.empty()) setupError_ = "unsupported HTTP request options";
}

Transfer::~Transfer() {
    // The handle goes first because it still refers to the form and the header list freed below.
    if (easy_) curl_easy_cleanup(easy_);
    if (mime_) curl_mime_free(mime_);
    if (headers_) curl_slist_free_all(headers_);
}

bool Transfer::configure() {
    bool ok = true;
    // After the first failure ok stays false and the remaining options are skipped.
    // curl_easy_setopt is variadic and relies on the exact argument type, hence 1L instead of 1
    // and the casts to curl_off_t.
    const auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy_, option, value) == CURLE_OK; };

    set(CURLOPT_URL, request_.uri.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(this));
    set(CURLOPT_ERRORBUFFER, errorText_);
    set(CURLOPT_NOSIGNAL, 1L);
    // Only web addresses: a stored or received address must not reach files or other protocols.
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_CONNECTTIMEOUT_MS, HttpLimits::kConnectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, HttpLimits::kTotalTimeoutMs);
    // Refuses early when the length is announced; onAnswerData enforces it for the rest.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(HttpLimits::kMaxAnswerBytes));
    set(CURLOPT_TCP_KEEPALIVE, 1L);
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_USERAGENT, "kampus");
    set(CURLOPT_WRITEFUNCTION, &Transfer::onAnswerData);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));

    if (request_.method == HttpRequest::Method::Get) {
        set(CURLOPT_HTTPGET, 1L);
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, HttpLimits::kMaxRedirects);
    } else {
        set(CURLOPT_FOLLOWLOCATION, 0L);
        // curl does not copy a plain body, so request_.body must stay unchanged until the transfer
        // ends; the explicit size lets it contain NUL bytes.
        if (request_.multipart) {
            ok = ok && addMultipart();
            set(CURLOPT_MIMEPOST, mime_);
        } else {
            set(CURLOPT_POST, 1L);
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
            set(CURLOPT_POSTFIELDS, request_.body.data());
        }
    }
    ok = ok && addHeaders();
    set(CURLOPT_HTTPHEADER, headers_);
    return ok;
}

bool Transfer::addHeaders() {
    const auto append = [&](const std::string& line) {
        // A failed append returns null, and storing that in headers_ would leak the lines already
        // added.
        curl_slist* grown = curl_slist_append(headers_, line.c_str());
        if (!grown) return false;
        headers_ = grown;
        return true;
    };
    for (const auto& [name, value] : request_.headers) {
        if (!isSafeHeader(name, value)) {
            setupError_ = "refused request header: empty name, or a line break in name or value";
            return false;
        }
        // "Name;" is curl's way to send a header with an empty value ("Name:" would remove it).
        if (!append(value.empty() ? name + ";" : name + ": " + value)) return false;
    }
    // Answers come straight away: no "100 Continue" round trip before a large body.
    if (request_.method == HttpRequest::Method::Post && !append("Expect:")) return false;
    return true;
}

bool Transfer::addMultipart() {
    mime_ = curl_mime_init(easy_);
    if (!mime_) return false;
    const auto addPart = [&](const std::string& name, const char* data, std::size_t size) -> curl_mimepart* {
        curl_mimepart* part = curl_mime_addpart(mime_);
        if (!part || curl_mime_name(part, name.c_str()) != CURLE_OK || curl_mime_data(part, data, size) != CURLE_OK)
            return nullptr;
        return part;
    };
    for (const auto& [name, value] : request_.multipart->fields)
        if (!addPart(name, value.data(), value.size())) return false;

    const MultipartFile& file = request_.multipart->file;
    curl_mimepart* part = addPart(file.field, reinterpret_cast<const char*>(file.data.data()), file.data.size());
    if (!part || curl_mime_filename(part, file.filename.c_str()) != CURLE_OK) return false;
    if (!file.mimeType.empty() && curl_mime_type(part, file.mimeType.c_str()) != CURLE_OK) return false;
    // This must come last, since `file` refers into the form being dropped.
    request_.multipart.reset();  // curl keeps its own copy of every part: one copy of an upload is enough
    return true;
}

std::size_t Transfer::onAnswerData(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::size_t bytes = size * count;
    // Subtracting from the limit avoids an overflowing sum, and cannot wrap because answer_ never
    // grows past the limit. With 67,108,000 of 67,108,864 bytes held, a chunk of 864 is taken and
    // one of 865 refused.
    if (bytes > HttpLimits::kMaxAnswerBytes - transfer.answer_.size()) {
        transfer.answerTooLarge_ = true;
        return 0;  // makes curl abort the transfer
    }
    transfer.answer_.append(data, bytes);
    return bytes;
}

void Transfer::reportProgress() {
    if (!request_.onProgress) return;
    // Both counts are of the bytes on the wire, so a compressed answer still ends at its length.
    curl_off_t length = -1, received = 0;
    curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    curl_easy_getinfo(easy_, CURLINFO_SIZE_DOWNLOAD_T, &received);
    // An unknown length comes back as -1 and is told as 0: 5000 bytes without a length give {5000,
    // 0}.
    const TransferProgress now{std::uint64_t(std::max<curl_off_t>(received, 0)), length > 0 ? std::uint64_t(length) : 0};
    if (now == reported_ || now.received == 0) return;
    reported_ = now;
    request_.onProgress(now);
}

void Transfer::settle(CURLcode code) {
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    // CURLE_OK only says the exchange completed, so the status decides: a 302 answer to a POST
    // resolves, while a 404 is rejected as "HTTP 404" with its body.
    if (code == CURLE_OK && status < 400) {
        promise.resolve({status, std::move(answer_)});
    } else if (code == CURLE_OK) {
        promise.reject({"HTTP " + std::to_string(status), status, std::move(answer_)});
    } else if (answerTooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        promise.reject({"answer larger than " + describeSize(HttpLimits::kMaxAnswerBytes), status, {}});
    } else {
        // curl does not fill errorText_ for every failure, so its general text stands in. The
        // status can be non-zero here, as when a time-out strikes after the headers arrived.
        promise.reject({errorText_[0] ? std::string(errorText_) : std::string(curl_easy_strerror(code)), status, {}});
    }
}

void Transfer::fail(const std::string& message) { promise.reject({message, 0, {}}); }

}  // namespace kampus::http
