// The bucket pictures a quiz uses: each question's own picture, and the options whose text is a
// picture marker ("#gambar#" followed by the path). The marker is read as the quiz screens read it,
// so the server and the client always agree on which file an option shows.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "api/quiz/PictureMarker.h"
#include "api/store/Store.h"

namespace kampus::api {

// Bucket folder of quiz pictures.
inline constexpr std::string_view kQuizPictureFolder = "quis";

// Every picture path the questions of quiz `quizId` use.
std::set<std::string> picturesOfQuiz(Sql& sql, std::int64_t quizId);

// How many question pictures and picture options of all quizzes use `path` (copied quizzes share
// their pictures).
std::int64_t quizUsesOfPicture(Sql& sql, const std::string& path);

}  // namespace kampus::api
