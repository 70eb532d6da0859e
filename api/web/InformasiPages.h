// The lecturers' announcement page: the announcements as everyone sees them, and a form to publish
// one with an optional picture (a multipart post carrying the session's form token).
#pragma once

#include "api/files/Uploads.h"
#include "api/http/Router.h"
#include "api/informasi/InformasiService.h"
#include "api/web/WebAuth.h"

namespace kampus::api::web {

inline constexpr const char* kInformasiPage = "informasi.html";

void addInformasiPages(Router& router, WebAuth& auth, InformasiService& informasi, const UploadLimits& limits);

}  // namespace kampus::api::web
