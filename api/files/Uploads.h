// Uploaded files into the bucket: checked by content, stored under a name the server draws (the
// sender's file name never becomes a path), written whole before they appear, and removed only once
// no row points at them any more (copied subjects share their modules' PDFs).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "api/files/Bucket.h"
#include "api/store/Store.h"

namespace kampus::api {

// Largest uploads, in bytes: settings of kampus-api. The quiz screens tell lecturers that pictures
// up to 15 MB are fine, so that is the default; the decoder's own side limit keeps such a file from
// asking for more memory than a few hundred megabytes.
struct UploadLimits {
    std::size_t maxPdfBytes = 15 * 1024 * 1024;
    std::size_t maxPictureBytes = 15 * 1024 * 1024;
};

// Room a multipart body needs around its file: the other fields, part headers and delimiters.
inline constexpr std::size_t kMultipartOverheadBytes = 64 * 1024;

// Bucket folders of the stored kinds.
inline constexpr std::string_view kMaterialFolder = "materi";
inline constexpr std::string_view kInformasiFolder = "informasi";
inline constexpr std::string_view kWhiteboardFolder = "papantulis";

// Why an upload was refused; the status is the HTTP status to answer with.
struct UploadRefusal {
    int status = 0;
    std::string message;
};

class BucketUploads {
public:
    BucketUploads(const Bucket& bucket, Store& store, UploadLimits limits)
        : bucket_(bucket), store_(store), limits_(limits) {}

    const UploadLimits& limits() const { return limits_; }

    // Stores a PDF / a picture below `folder`; answers its bucket path ("materi/<hex>.pdf"), or
    // nullopt with `refusal` set for a file that is too large, is not what it must be, or cannot be
    // written. Nothing is left behind on refusal.
    std::optional<std::string> storePdf(std::string_view bytes, std::string_view folder, UploadRefusal& refusal);
    std::optional<std::string> storePicture(std::string_view bytes, std::string_view folder, UploadRefusal& refusal);

    // Removes the bucket file `path` when no module, announcement, quiz question or picture option
    // refers to it (and it is a file of the bucket at all). Call after the rows that stopped using
    // it are committed.
    void releaseIfUnused(const std::string& path);
    // Removes a file just stored whose row could not be written.
    void discard(const std::string& path);

private:
    std::optional<std::string> store(std::string_view bytes, std::string_view folder, std::string_view extension,
                                     UploadRefusal& refusal);

    const Bucket& bucket_;
    Store& store_;
    UploadLimits limits_;
};

}  // namespace kampus::api
