// The bucket pictures a quiz uses: each question's own picture, and the options whose text is a
// picture marker ("#gambar#" followed by the path). The marker is read as the quiz screens read it,
// so the server and the client always agree on which file an option shows.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "api/store/Store.h"

namespace kampus::api {

// Bucket folder of quiz pictures.
inline constexpr std::string_view kQuizPictureFolder = "quis";

// The path of the first "#gambar#" that is followed by a non-space character: the run of
// non-space characters after it. nullopt for text without one ("#gambar#" alone is plain text).
std::optional<std::string> markedPicture(std::string_view optionText);

// The option text that shows the picture at `path`.
std::string pictureMarker(std::string_view path);

// Every picture path the questions of quiz `quizId` use.
std::set<std::string> picturesOfQuiz(Sql& sql, std::int64_t quizId);

// How many question pictures and picture options of all quizzes use `path` (copied quizzes share
// their pictures).
std::int64_t quizUsesOfPicture(Sql& sql, const std::string& path);

}  // namespace kampus::api
