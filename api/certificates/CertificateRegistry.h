// The certificates given out: each completion of a subject gets one random verification code the
// first time its certificate is downloaded, and keeps it. A code cannot be derived or guessed
// (80 random bits), and the check page finds the certificate by it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/Clock.h"
#include "api/learning/LearningRecords.h"
#include "api/store/Store.h"

namespace kampus::api {

struct Certificate {
    std::string code;
    std::string fullName, subjectName, className, lecturerName;
    std::int64_t completedAt = 0;  // Unix seconds
};

class CertificateRegistry {
public:
    CertificateRegistry(Store& store, const Clock& clock) : store_(store), clock_(clock) {}

    // The certificate of this completion: the stored one, or a new one with a fresh code.
    Certificate grant(const Completion& completion);
    // The certificate with this code (letter case and dashes as printed or not).
    std::optional<Certificate> find(std::string_view code);

private:
    std::optional<Certificate> byStudent(std::int64_t userId, std::int64_t subjectId);

    Store& store_;
    const Clock& clock_;
};

// A new code: 16 characters of Crockford's Base32 in four groups ("7KQ2-M9XD-4HT1-ZC8B").
std::string newCertificateCode();
// The printed form of what a user typed: upper case, dashes between groups; nullopt when it cannot
// be a code.
std::optional<std::string> normalCertificateCode(std::string_view typed);

}  // namespace kampus::api
