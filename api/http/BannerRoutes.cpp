/*
 * Answers a banner's status as JSON and serves the banner pictures through the ordinary bucket
 * file route. The service and the picture folder are held by reference.
 */
#include "api/http/BannerRoutes.h"

#include "api/http/BucketRoutes.h"
#include "platform/record/Record.h"

namespace kampus::api {

void addBannerRoutes(Router& router, BannerService& banners, const Bucket& pictures) {
    router.postPage(protocol::kBannerStatusPath, [&banners](const PageRequest& r) {
        httplib::Response res;
        res.status = 200;
        res.set_content(record::encode(banners.status(r.form.field("id"))), "application/json");
        res.set_header("Cache-Control", "no-store");
        return res;
    });
    // "an/images/" + "banner<id>.png": the folder holds exactly those names.
    const std::string picturePrefix(protocol::kBannerPicturePrefix);
    // Cuts after the last slash, so "an/images/banner" registers "an/images/".
    addBucketRoutes(router, pictures, picturePrefix.substr(0, picturePrefix.rfind('/') + 1));
}

}  // namespace kampus::api
