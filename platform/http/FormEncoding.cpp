/*
 * Encodes form fields as a percent-escaped body, and tests whether a header name and value would
 * stay on one line.
 */
#include "platform/http/HttpTypes.h"

#include <algorithm>

namespace kampus {
namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

void appendEscaped(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        // A plain char may be negative, and its shifted value would then index outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            // High half first, then low: a space (0x20) becomes %20, and a UTF-8 "é" becomes
            // %C3%A9.
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
}

}  // namespace

std::string encodeForm(const Form& form) {
    std::string out;
    for (const auto& [name, value] : form) {
        // Each field adds at least its '=', so out is empty only before the first one.
        if (!out.empty()) out += '&';
        appendEscaped(out, name);
        out += '=';
        appendEscaped(out, value);
    }
    return out;
}

bool isSafeHeader(const std::string& name, const std::string& value) {
    const auto breaksLine = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    // A colon would end the name early. An empty value is accepted, an empty name is not.
    if (name.empty() || name.find(':') != std::string::npos) return false;
    return std::none_of(name.begin(), name.end(), breaksLine) && std::none_of(value.begin(), value.end(), breaksLine);
}

}  // namespace kampus
