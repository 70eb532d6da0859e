// libFuzzer target of the multipart bodies that uploads arrive in. Nothing crashes; an accepted body
// holds only text fields that are UTF-8 without NUL, and its parts written out again read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "api/http/Form.h"
#include "api/http/Multipart.h"

using namespace kampus::api;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

std::string quoted(const std::string& value) {
    std::string out = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string written(const MultipartBody& body, const std::string& boundary) {
    std::string out;
    for (const auto& [name, value] : body.fields) {
        out += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + quoted(name) + "\r\n\r\n" + value + "\r\n";
    }
    for (const auto& f : body.files) {
        out += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + quoted(f.field) +
               "; filename=" + quoted(f.fileName) + "\r\n\r\n" + f.bytes + "\r\n";
    }
    return out + "--" + boundary + "--\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    multipartBoundary(text);

    const std::string boundary = "b0";
    const auto parsed = parseMultipart(boundary, text);
    if (!parsed) return 0;
    for (const auto& [name, value] : parsed->fields) check(isFieldText(name) && isFieldText(value));
    // A name may hold a lone CR or LF but never the CRLF that ends a header line.
    for (const auto& f : parsed->files) check(f.fileName.find("\r\n") == std::string::npos);
    const auto again = parseMultipart(boundary, written(*parsed, boundary));
    check(again && again->fields == parsed->fields && again->files.size() == parsed->files.size());
    for (std::size_t i = 0; i < parsed->files.size(); ++i) {
        check(again->files[i].field == parsed->files[i].field && again->files[i].fileName == parsed->files[i].fileName &&
              again->files[i].bytes == parsed->files[i].bytes);
    }
    return 0;
}
