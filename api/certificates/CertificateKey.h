// The key of a certificate address ("downloadsertifikat.php?e=KEY") as the class screen builds it:
// Base64 of "<UTF-16 code units of the full name>|<full name><subject name>" in UTF-8. The prefix
// counts UTF-16 units, so the split walks the text by code point, not by byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kampus::api {

struct CertificateKey {
    std::string fullName, subjectName;
};

// nullopt for anything that is not such a key: bad Base64, text that is not UTF-8, a prefix that is
// not decimal digits or counts past the text, a split inside a character, or a full name with a
// character outside the Basic Multilingual Plane (a surrogate pair in the client's count).
std::optional<CertificateKey> decodeCertificateKey(std::string_view base64);

}  // namespace kampus::api
