// Where the client finds its services: the API base, the bucket base and the endpoint file names,
// built from the deployment's host roots. Owned by the session service; never changed at run time.
#pragma once

#include <string>

#include "protocol/ClassRoom.h"

namespace kampus {

// The three host roots of a deployment, each ending in a slash.
struct HostRoots {
    std::string api, bucket, web;
    // From the settings (keys api_root, bucket_root, web_root; environment KAMPUS_API_ROOT,
    // KAMPUS_BUCKET_ROOT, KAMPUS_WEB_ROOT). The bucket and web roots follow the API root when unset.
    static HostRoots fromSettings();
};

inline constexpr const char* kDefaultApiRoot = "http://127.0.0.1:8080/";

struct DomainSetting {
    std::string ApiBase;
    std::string BucketBase;
    std::string WebBase;  // the lecturers' web pages
    std::string TokenUrl = "token.php";
    std::string RegisterUrl = "register.php";
    std::string UserInfoUrl = "getuserinfo.php";
    std::string RoleInfoUrl = "getuserrole.php";
    std::string SaveAvatarUrl = "saveavatar.php";
    std::string CreateClassRoomUrl = protocol::kCreateClassRoomUrl;
    std::string DeleteClassRoomUrl = protocol::kDeleteClassRoomUrl;
    std::string GetMyClassRoomInfoUrl = protocol::kGetMyClassRoomInfoUrl;
    std::string GetClassRoomInfoUrl = protocol::kGetClassRoomInfoUrl;
    std::string GetHiScoreUrl = "getminigamescore.php";
    std::string SetHiScoreUrl = "setminigamescore.php";
    std::string GetLeaderboardUrl = "getminigameleaderboard.php";

    // The built-in defaults for these roots.
    static DomainSetting forRoots(const HostRoots& roots);
    // The deployment's record: roots and the class-room file names from the settings.
    static DomainSetting fromSettings();
};

// The other base addresses (fixed paths under the roots).
std::string serverDirectoryBase(const HostRoots& roots);  // play/apimerapin/
std::string uploadsBase(const HostRoots& roots);          // uploads/materi/
std::string bannerBase(const HostRoots& roots);           // the API root itself
std::string webPageBase(const HostRoots& roots);          // the web root
// The API base address of the built-in default (some requests use it instead of ApiBase).
std::string defaultApiBase(const HostRoots& roots);

}  // namespace kampus
