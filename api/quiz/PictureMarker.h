// The picture marker of an option text: "#gambar#" followed by the picture's bucket path. Read as
// the quiz screens read it, so the server and the client always agree on which file an option shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kampus::api {

// The path of the first "#gambar#" that is followed by a non-space character: the run of
// non-space characters after it. nullopt for text without one ("#gambar#" alone is plain text).
std::optional<std::string> markedPicture(std::string_view optionText);

// The option text that shows the picture at `path`.
std::string pictureMarker(std::string_view path);

}  // namespace kampus::api
