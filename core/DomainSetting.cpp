/*
 * Builds the program's base addresses from three configurable roots and fixed path parts.
 * HostRoots reads and normalises the roots, and DomainSetting and the free functions append to
 * them.
 */
#include "core/DomainSetting.h"

#include "core/Settings.h"

namespace kampus {
namespace {
// "host" becomes "host/", while "host/" and an empty root stay unchanged.
std::string withSlash(std::string root) {
    if (!root.empty() && root.back() != '/') root += '/';
    return root;
}
}  // namespace

HostRoots HostRoots::fromSettings() {
    const auto& s = Settings::get();
    HostRoots r;
    // Must come first, because r.api is the fallback for the bucket and web roots below.
    r.api = withSlash(s.text("api_root", kDefaultApiRoot, "KAMPUS_API_ROOT"));
    r.bucket = withSlash(s.text("bucket_root", r.api, "KAMPUS_BUCKET_ROOT"));
    r.web = withSlash(s.text("web_root", r.api, "KAMPUS_WEB_ROOT"));
    return r;
}

DomainSetting DomainSetting::forRoots(const HostRoots& roots) {
    DomainSetting d;
    d.ApiBase = defaultApiBase(roots);
    d.BucketBase = roots.bucket + "merapin/";
    d.WebBase = webPageBase(roots);
    return d;
}

DomainSetting DomainSetting::fromSettings() {
    DomainSetting d = forRoots(HostRoots::fromSettings());
    const auto& s = Settings::get();
    // The current value is passed as the fallback, so a setting that is absent keeps the default.
    d.CreateClassRoomUrl = s.text("create_class_room_url", d.CreateClassRoomUrl);
    d.DeleteClassRoomUrl = s.text("delete_class_room_url", d.DeleteClassRoomUrl);
    d.GetMyClassRoomInfoUrl = s.text("get_my_class_room_info_url", d.GetMyClassRoomInfoUrl);
    d.GetClassRoomInfoUrl = s.text("get_class_room_info_url", d.GetClassRoomInfoUrl);
    return d;
}

// These functions join without adding a slash and rely on withSlash: "host/" gives
// "host/play/apimerapin/".
std::string serverDirectoryBase(const HostRoots& roots) { return roots.api + "play/apimerapin/"; }
std::string uploadsBase(const HostRoots& roots) { return roots.api + "uploads/materi/"; }
std::string bannerBase(const HostRoots& roots) { return roots.api; }
std::string webPageBase(const HostRoots& roots) { return roots.web; }
std::string defaultApiBase(const HostRoots& roots) { return roots.api + "play/api/"; }

}  // namespace kampus
