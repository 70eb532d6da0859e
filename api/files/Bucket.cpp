/*
 * Turns a request path into a real file inside the bucket folder, and names the content type for a
 * file's extension. A path is checked twice: first as text, then by where it leads on disk once
 * links are followed.
 */
#include "api/files/Bucket.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace kampus::api {
namespace {

bool safeRelative(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return false;
    if (relative.find('\0') != std::string_view::npos || relative.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // `<=` lets the loop see an empty last segment: "materi/" has size 7, the second round starts
    // at 7, finds nothing and refuses the path.
    while (start <= relative.size()) {
        const auto end = std::min(relative.find('/', start), relative.size());
        const auto segment = relative.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

Bucket::Bucket(std::filesystem::path folder) {
    // The folder must exist before `canonical` can resolve it, and resolve() relies on the
    // canonical form for its comparison.
    std::filesystem::create_directories(folder);
    folder_ = std::filesystem::canonical(folder);
}

std::optional<std::filesystem::path> Bucket::resolve(std::string_view relative) const {
    if (!safeRelative(relative)) return std::nullopt;
    std::error_code ec;
    const auto real = std::filesystem::canonical(folder_ / std::filesystem::path(std::string(relative)), ec);
    if (ec) return std::nullopt;
    // A link may point anywhere: what counts is where the file really is.
    const auto [inFolder, inReal] = std::mismatch(folder_.begin(), folder_.end(), real.begin(), real.end());
    // Whole path components are compared, so a sibling folder "bucket2" does not pass as being
    // inside "bucket". A path equal to the folder itself is refused as well.
    if (inFolder != folder_.end() || inReal == real.end()) return std::nullopt;
    if (!std::filesystem::is_regular_file(real, ec)) return std::nullopt;
    return real;
}

std::string bucketContentType(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".pdf") return "application/pdf";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".webp") return "image/webp";
    if (ext == ".gif") return "image/gif";
    if (ext == ".bmp") return "image/bmp";
    if (ext == ".mp4") return "video/mp4";
    return "application/octet-stream";
}

}  // namespace kampus::api
