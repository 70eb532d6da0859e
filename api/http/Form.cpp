/*
 * Splits a URL-encoded body into decoded name and value pairs and checks that each is UTF-8 text
 * without NUL. Form::parse() splits first and decodes afterwards, so an escaped "&" or "=" stays
 * part of its value. One bad pair rejects the whole body, so a Form that parse() returns holds
 * checked text only.
 */
#include "api/http/Form.h"

#include <algorithm>

namespace kampus::api {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> urlDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both hex digits must exist: "%4" at the end is refused, "%41" gives "A".
            if (i + 2 >= text.size()) return std::nullopt;
            const int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += char(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

bool isFieldText(std::string_view text) { return isValidUtf8(text) && text.find('\0') == std::string_view::npos; }

bool isValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        // min is the smallest code point that needs this many bytes; a lower result means an
        // overlong form.
        unsigned min, cp;
        if ((c & 0xE0) == 0xC0) {
            length = 2, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        if (i + length > n) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // C0 AF would decode to 0x2F, below 0x80, and is refused as overlong.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::optional<Form> Form::parse(std::string_view body) {
    Form form;
    std::size_t start = 0;
    while (start <= body.size()) {
        const auto end = std::min(body.find('&', start), body.size());
        const auto pair = body.substr(start, end - start);
        // At the last pair this passes the end of the body and stops the loop.
        start = end + 1;
        if (pair.empty()) continue;
        const auto eq = pair.find('=');
        auto name = urlDecode(pair.substr(0, eq));
        // A name without "=" gets an empty value; only the first "=" splits, so "a=b=c" holds
        // "b=c".
        auto value = urlDecode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
        if (!name || !value || !isFieldText(*name) || !isFieldText(*value)) return std::nullopt;
        form.fields_.emplace_back(std::move(*name), std::move(*value));
    }
    return form;
}

const std::string& Form::field(std::string_view name) const {
    // Static, so the returned reference stays valid when the name is absent.
    static const std::string empty;
    for (const auto& [n, v] : fields_) {
        if (n == name) return v;
    }
    return empty;
}

}  // namespace kampus::api
