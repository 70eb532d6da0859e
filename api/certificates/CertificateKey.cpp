#include "api/certificates/CertificateKey.h"

#include <sodium.h>

#include <vector>

#include "api/auth/Sodium.h"
#include "api/http/Form.h"

namespace kampus::api {
namespace {

// Full names are short; a longer prefix is not a key.
constexpr std::size_t kMaxPrefixDigits = 6;

// Bytes of the UTF-8 sequence that starts with `lead` (the text is already known to be valid).
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

}  // namespace

std::optional<CertificateKey> decodeCertificateKey(std::string_view base64) {
    ensureSodium();
    if (base64.empty()) return std::nullopt;
    std::vector<unsigned char> bytes(base64.size());
    std::size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(bytes.data(), bytes.size(), base64.data(), base64.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != base64.data() + base64.size()) {
        return std::nullopt;
    }
    const std::string text(reinterpret_cast<const char*>(bytes.data()), length);
    if (!isValidUtf8(text) || text.find('\0') != std::string::npos) return std::nullopt;

    const auto bar = text.find('|');
    if (bar == 0 || bar == std::string::npos || bar > kMaxPrefixDigits) return std::nullopt;
    std::size_t units = 0;
    for (std::size_t i = 0; i < bar; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        units = units * 10 + std::size_t(text[i] - '0');
    }
    // Walk the name: one UTF-16 unit per character of the Basic Multilingual Plane.
    std::size_t at = bar + 1;
    for (std::size_t counted = 0; counted < units; ++counted) {
        if (at >= text.size()) return std::nullopt;
        const std::size_t n = sequenceLength(static_cast<unsigned char>(text[at]));
        if (n == 4) return std::nullopt;
        at += n;
    }
    return CertificateKey{text.substr(bar + 1, at - bar - 1), text.substr(at)};
}

}  // namespace kampus::api
