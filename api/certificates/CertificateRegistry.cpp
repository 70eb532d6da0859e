/*
 * Gives each pair of student and subject one stored certificate and finds it again by its code.
 * grant returns the stored certificate if there is one, and otherwise inserts a new one with a
 * random code. Codes are stored in their grouped form, so find brings the typed text into that
 * same form before it asks the store.
 */
#include "api/certificates/CertificateRegistry.h"

#include <sodium.h>

#include <cctype>

#include "api/auth/Sodium.h"

namespace kampus::api {
namespace {

// 32 characters, so each carries 5 bits and 16 of them make the 80. I, L, O and U are left out.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::size_t kCodeCharacters = 16;  // 80 bits
// certificateOf reads these by position; keep the two in the same order.
constexpr const char* kColumns = "code, full_name, subject_name, class_name, lecturer_name, completed_at";

Certificate certificateOf(const SqlRow& row) {
    return Certificate{row.text(0), row.text(1), row.text(2), row.text(3), row.text(4), row.integer(5)};
}

std::string grouped(std::string_view plain) {
    std::string out;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // A dash goes before characters 4, 8 and 12, never at the start or the end.
        if (i > 0 && i % 4 == 0) out += '-';
        out += plain[i];
    }
    return out;
}

}  // namespace

std::string newCertificateCode() {
    ensureSodium();
    std::string plain;
    for (std::size_t i = 0; i < kCodeCharacters; ++i) plain += kAlphabet[randombytes_uniform(std::uint32_t(kAlphabet.size()))];
    return grouped(plain);
}

std::optional<std::string> normalCertificateCode(std::string_view typed) {
    std::string plain;
    for (char c : typed) {
        if (c == '-' || c == ' ') continue;
        // The cast matters: toupper is undefined for a negative char, which a byte of non-ASCII
        // text can be.
        const char upper = char(std::toupper(static_cast<unsigned char>(c)));
        // Letters outside the alphabet are refused, not mapped: an O typed for a 0 gives no code.
        if (kAlphabet.find(upper) == std::string_view::npos) return std::nullopt;
        plain += upper;
    }
    // Counted without dashes and spaces, so "7kq2m9xd 4ht1zc8b" becomes "7KQ2-M9XD-4HT1-ZC8B".
    if (plain.size() != kCodeCharacters) return std::nullopt;
    return grouped(plain);
}

std::optional<Certificate> CertificateRegistry::byStudent(std::int64_t userId, std::int64_t subjectId) {
    static const std::string sql =
        std::string("SELECT ") + kColumns + " FROM certificates WHERE user_id = ? AND subject_id = ?";
    auto row = store_.runOne(sql, {userId, subjectId});
    if (!row) return std::nullopt;
    return certificateOf(*row);
}

Certificate CertificateRegistry::grant(const Completion& c) {
    // A stored certificate is returned as it was granted, even if the names in the completion have
    // changed since.
    if (auto known = byStudent(c.userId, c.subjectId)) return *known;
    Certificate fresh{newCertificateCode(), c.fullName, c.subjectName, c.className, c.lecturerName, c.completedAt};
    try {
        store_.run("INSERT INTO certificates (code, user_id, subject_id, full_name, subject_name, class_name,"
                   " lecturer_name, completed_at, granted_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {fresh.code, c.userId, c.subjectId, fresh.fullName, fresh.subjectName, fresh.className,
                    fresh.lecturerName, c.completedAt, clock_.unixSeconds()});
    } catch (const StoreError& e) {
        // A twin download stored its certificate first: that one counts.
        if (e.kind() != StoreError::Kind::Unique) throw;
        if (auto known = byStudent(c.userId, c.subjectId)) return *known;
        // No certificate for this student and subject means the clash was about something else, so
        // the caller gets the error.
        throw;
    }
    return fresh;
}

std::optional<Certificate> CertificateRegistry::find(std::string_view typed) {
    const auto code = normalCertificateCode(typed);
    if (!code) return std::nullopt;
    static const std::string sql = std::string("SELECT ") + kColumns + " FROM certificates WHERE code = ?";
    auto row = store_.runOne(sql, {*code});
    if (!row) return std::nullopt;
    return certificateOf(*row);
}

}  // namespace kampus::api
