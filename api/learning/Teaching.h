// Who may author what: only the lecturer (role Dosen) of a class writes its subjects, modules and
// members. The refusals are the texts the lecturer reads on the class screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/accounts/User.h"
#include "api/learning/ClassService.h"

namespace kampus::api {

// The answer to a subject write by someone who does not teach its class (the class screen shows
// it for a refused delete).
inline constexpr const char* kNotYourSubject = "Mapel ini bukan milik anda!";
inline constexpr const char* kNotYourModule = "Modul ini bukan milik anda!";
inline constexpr const char* kNotYourClass = "Kelas ini bukan milik anda!";
inline constexpr const char* kBadIdText = "Id harus berupa angka";

bool teaches(ClassService& classes, const User& user, std::int64_t classId);

// The id of the class `kelasId` names when `user` teaches it; nullopt (with the refusal in
// `problem`) for an id that is not a 32-bit decimal or a class of someone else (or of nobody).
std::optional<std::int64_t> taughtClass(ClassService& classes, const User& user, std::string_view kelasId,
                                        std::string& problem);

}  // namespace kampus::api
