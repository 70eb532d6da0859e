// The class room whiteboard's material: a lecturer uploads a PDF (uploadmateri.php) and every
// participant downloads it below uploads/materi/ under the name the upload answered.
#pragma once

#include "api/accounts/AccountService.h"
#include "api/files/Uploads.h"
#include "api/http/Router.h"

namespace kampus::api {

inline constexpr std::string_view kWhiteboardDownloadPath = "uploads/materi/";

// `folder` is the bucket's whiteboard folder (kWhiteboardFolder), served as it is below
// kWhiteboardDownloadPath.
void addWhiteboardRoutes(Router& router, AccountService& accounts, BucketUploads& uploads, const Bucket& folder);

}  // namespace kampus::api
