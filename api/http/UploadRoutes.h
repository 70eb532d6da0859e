// The upload endpoints of the client: multipart posts whose file goes into the bucket. A refused
// upload answers a 4xx status (with the "failed" body), since the client reads only the status.
#pragma once

#include "api/accounts/AccountService.h"
#include "api/files/Uploads.h"
#include "api/http/Router.h"
#include "api/learning/MaterialUpload.h"

namespace kampus::api {

// The bearer token's user; a form field `userIdField` naming anyone else is refused (403), as is a
// request without a live token (401).
User uploader(const ApiRequest& r, AccountService& accounts, std::string_view userIdField);
// The file part `field`; a request without it is refused (400).
const MultipartFile& filePart(const ApiRequest& r, std::string_view field);

void addUploadRoutes(Router& router, AccountService& accounts, MaterialUpload& material, const UploadLimits& limits);

}  // namespace kampus::api
