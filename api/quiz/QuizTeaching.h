// Who may author a quiz: the lecturer who teaches the class of the quiz's module, as for the
// module itself. Every authoring and import endpoint asks this one question.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "api/accounts/User.h"
#include "api/files/Uploads.h"
#include "api/learning/ClassService.h"
#include "api/store/Store.h"

namespace kampus::api {

inline constexpr const char* kNotYourQuiz = "Quis ini bukan milik anda!";

// The id of the quiz `quizId` names when `user` teaches its class; nullopt with the refusal
// otherwise: 400 for an id that is not a number, 403 for someone else's quiz or for none at all
// (ids tell an outsider nothing).
std::optional<std::int64_t> taughtQuiz(Sql& sql, ClassService& classes, const User& user, std::string_view quizId,
                                       UploadRefusal& refusal);

}  // namespace kampus::api
