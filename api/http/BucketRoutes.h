// GET and HEAD of "merapin/<path>": the bucket's files, with byte ranges (the video player and the
// PDF viewer resume and seek with them) and validators, so a client that holds a file asks again
// cheaply.
#pragma once

#include <cstddef>
#include <string_view>

#include "api/files/Bucket.h"
#include "api/http/Router.h"

namespace kampus::api {

inline constexpr std::string_view kBucketBasePath = "merapin/";

// An answer is read into memory whole, so one holds at most this much: a larger file goes out only
// in ranges of this size (media players ask by range anyway), which keeps a worker's memory bounded
// without a streaming path in the front end.
inline constexpr std::size_t kMaxBucketAnswerBytes = 64 * 1024 * 1024;

// How a folder's files go out: their Content-Type by name, and how long a client keeps one before it
// asks again (with the validators).
struct FolderServing {
    std::string (*contentType)(const std::filesystem::path&) = bucketContentType;
    // Short, because a lecturer may upload a new file under the same name; the validators make the
    // check after that cheap.
    std::string cacheControl = "public, max-age=300";
};

// Serves `bucket`'s files below `prefix`.
void addBucketRoutes(Router& router, const Bucket& bucket, std::string_view prefix = kBucketBasePath);

// The answer to a GET or HEAD of `relative` inside `folder` (404, 304, 206, 416 or the file).
httplib::Response serveFolderFile(const PageRequest& r, std::string_view relative, const Bucket& folder,
                                  const FolderServing& serving);

}  // namespace kampus::api
