// The picture marker of an option text: "#gambar#" followed by a path in the storage bucket.
#pragma once

#include <optional>
#include <string>

namespace kampus::quiz {

// The first run of non-space characters after the first "#gambar#" that is followed by one;
// nothing when the text holds no such marker ("#gambar#" alone is plain text).
std::optional<std::string> ExtractNamaFileGambar(const std::string& input);

}  // namespace kampus::quiz
