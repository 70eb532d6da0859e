/*
 * Reads and writes the picture marker of an option text, both with the protocol's constant. A path
 * containing white space would be read back only up to that space.
 */
#include "api/quiz/PictureMarker.h"

#include "protocol/Quiz.h"

namespace kampus::api {
namespace {

// The white space of the screens' marker pattern ("\s" of the C locale).
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

std::optional<std::string> markedPicture(std::string_view optionText) {
    const std::string_view marker = protocol::kPictureMarker;
    for (auto at = optionText.find(marker); at != std::string_view::npos; at = optionText.find(marker, at + 1)) {
        const auto begin = at + marker.size();
        auto end = begin;
        while (end < optionText.size() && !isSpace(optionText[end])) ++end;
        // An empty run sends the search on to the next marker: "#gambar# #gambar#a.png b" gives
        // "a.png".
        if (end > begin) return std::string(optionText.substr(begin, end - begin));
    }
    return std::nullopt;
}

std::string pictureMarker(std::string_view path) { return std::string(protocol::kPictureMarker) + std::string(path); }

}  // namespace kampus::api
