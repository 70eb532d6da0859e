// The banner boards' web exchanges, plain requests under the host root: "an/getstatus.php" (a form
// post of `id`, answered with BannerWebData; an unknown id or a missing field is "Offline", never an
// error, so a board simply stays hidden) and the pictures "an/images/banner<id>.png".
#pragma once

#include "api/banners/BannerService.h"
#include "api/files/Bucket.h"
#include "api/http/Router.h"

namespace kampus::api {

// `pictures` is the banner folder; it must outlive the router.
void addBannerRoutes(Router& router, BannerService& banners, const Bucket& pictures);

}  // namespace kampus::api
