// The upload endpoints of the client: multipart posts whose file goes into the bucket. A refused
// upload answers a 4xx status (with the "failed" body), since the client reads only the status.
#pragma once

#include "api/accounts/AccountService.h"
#include "api/files/Uploads.h"
#include "api/http/Router.h"
#include "api/learning/MaterialUpload.h"

namespace kampus::api {

// The file part `field` of a multipart post; refused with 400 when it is missing.
const MultipartFile& filePart(const ApiRequest& r, std::string_view field);

void addUploadRoutes(Router& router, AccountService& accounts, MaterialUpload& material, const UploadLimits& limits);

}  // namespace kampus::api
