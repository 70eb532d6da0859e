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

// Serves `bucket`'s files below `prefix`.
void addBucketRoutes(Router& router, const Bucket& bucket, std::string_view prefix = kBucketBasePath);

}  // namespace kampus::api
