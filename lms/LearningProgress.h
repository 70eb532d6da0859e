// The arithmetic of the learning path: a subject's progress percentage and the certificate key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/Learning.h"

namespace kampus::lms {

// Complete modules times 100 over the subject's minimum, truncated; 0 when no minimum is given.
// Not capped: 4 complete of a minimum of 3 is 133.
std::int32_t ProgressPercent(const protocol::ListModulKelasResponse& modules);

// UTF-16 code units of a UTF-8 text: a character outside the Basic Multilingual Plane counts two.
std::size_t Utf16Length(const std::string& utf8);

// Standard Base64 (RFC 4648, "+" and "/", padded with "=").
std::string Base64(const std::string& bytes);

// The key the certificate address carries: Base64 of "<UTF-16 length of the name>|<name><subject>";
// the length lets the server split the name from the subject.
std::string SertifKey(const std::string& fullName, const std::string& subjectName);

// An id as the answers carry it: decimal digits within 32 bits; none for any other text.
std::optional<std::int32_t> TryParseId(const std::string& decimal);
// The same, 0 when the text is not such a number (what a card keeps).
std::int32_t ParseId(const std::string& decimal);

}  // namespace kampus::lms
