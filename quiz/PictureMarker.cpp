/*
 * Finds a picture path inside an option text: "x #gambar#a/b.png y" gives "a/b.png". The pattern
 * is built once, on the first call.
 */
#include "quiz/PictureMarker.h"

#include <regex>

#include "protocol/Quiz.h"

namespace kampus::quiz {

std::optional<std::string> ExtractNamaFileGambar(const std::string& input) {
    static const std::regex marker(std::string(protocol::kPictureMarker) + R"(([^\s]+))");
    std::smatch match;
    if (!std::regex_search(input, match, marker)) return std::nullopt;
    return match[1].str();
}

}  // namespace kampus::quiz
