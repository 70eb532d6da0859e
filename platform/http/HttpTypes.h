// The plain values that travel through the HTTP layer: forms, headers, answers and file parts.
// Kept apart from Api.h so the transport can be used without the record decoder.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kampus {

// Form fields in the caller's order; encoded as application/x-www-form-urlencoded, UTF-8.
using Form = std::vector<std::pair<std::string, std::string>>;
using Headers = std::vector<std::pair<std::string, std::string>>;

// How much of an answer has arrived; `total` is 0 while the length is unknown (no Content-Length,
// or a chunked answer).
struct TransferProgress {
    std::uint64_t received = 0, total = 0;
    bool operator==(const TransferProgress&) const = default;
};

struct HttpResponse {
    long status = 0;
    std::string body;
};

struct MultipartFile {
    std::string field;     // form field name of the file part
    std::string filename;  // name sent with the part
    std::string mimeType;  // e.g. "application/pdf"; empty: no explicit type
    std::vector<std::uint8_t> data;
};

// Percent-encodes a form: A-Za-z0-9 and "-._~" stay, every other byte becomes %XX (uppercase hex,
// so a space is %20 and "+" is %2B); pairs are joined by "&" in the caller's order.
std::string encodeForm(const Form& form);

// A header name or value that carries a line break (or NUL) would smuggle further headers or a
// second request into the stream; such a request is refused, never cleaned up. An empty name, or
// one with a colon, is refused too.
bool isSafeHeader(const std::string& name, const std::string& value);

inline constexpr const char* kFormContentType = "application/x-www-form-urlencoded";

}  // namespace kampus
