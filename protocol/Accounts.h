// Answer records of the account endpoints, shared by the client and kampus-api.
#pragma once

#include <string>

#include "platform/record/Record.h"

namespace kampus::protocol {

// Outcome words of the `result` field. Each endpoint produces one of the success spellings.
inline constexpr const char* kSucces = "succes";
inline constexpr const char* kSuccess = "success";
inline constexpr const char* kFailed = "failed";

struct ServerResponds {
    std::string result, message;
};
KAMPUS_RECORD(ServerResponds, result, message)

struct TokenResponse {
    std::string result, message, token;
};
KAMPUS_RECORD(TokenResponse, result, message, token)

struct UserInfo {
    std::string result, nis_nip, nama_lengkap, message, username, id, user_avatar;
};
KAMPUS_RECORD(UserInfo, result, nis_nip, nama_lengkap, message, username, id, user_avatar)

struct RoleInfo {
    std::string result, message, role;
};
KAMPUS_RECORD(RoleInfo, result, message, role)

// Whether a display name may be taken by a player who is not logged in: kampus-api answers `taken`
// "1" when a registered account carries it as its full name (compared trimmed, normalised and
// case-folded, so look-alike letters count as the same), "0" otherwise, and `result` "failed" with
// a `message` when the name itself is not acceptable (empty, too long, control or invisible
// characters). Nothing else about any account is revealed.
inline constexpr const char* kCheckFullNameUrl = "checkfullname.php";  // form field: fullname
struct FullNameCheck {
    std::string result, message, taken;
};
KAMPUS_RECORD(FullNameCheck, result, message, taken)

// Role values.
inline constexpr const char* kRoleLecturer = "Dosen";
inline constexpr const char* kRoleStudent = "Murid";

}  // namespace kampus::protocol
