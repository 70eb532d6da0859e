// The storage bucket: uploaded files (PDF material, pictures, videos) under one folder of the data
// folder, served to anyone who knows a file's address. A request path names a file only when it
// stays inside the folder once every symbolic link is followed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kampus::api {

class Bucket {
public:
    // `folder` is made when missing.
    explicit Bucket(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }

    // The regular file that `relative` ("materi/x.pdf", already URL-decoded) names, or nullopt for a
    // path that is empty, absolute, holds "..", ".", an empty segment, a NUL or a backslash, names no
    // regular file, or leads outside the folder through a link.
    std::optional<std::filesystem::path> resolve(std::string_view relative) const;

private:
    std::filesystem::path folder_;  // canonical
};

// The Content-Type of a bucket file by its extension (letter case ignored); octet-stream otherwise.
std::string bucketContentType(const std::filesystem::path& file);

}  // namespace kampus::api
