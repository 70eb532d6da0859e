// The banners the boards in the world show: an id, the web link opened from the detail panel, the
// picture's orientation, whether it is online, and its PNG picture in the bucket's banner folder.
// Managed by the operator (kampus-api banner ...); read by an/getstatus.php, and the folder is served
// as an/images/ (the file name is the picture's address there).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/Clock.h"
#include "api/store/Store.h"
#include "protocol/Banner.h"

namespace kampus::api {

struct Banner {
    std::string id, linkUrl, orientation;
    bool online = false;
    bool hasPicture = false;
};

// What a change sets; members left empty keep their value.
struct BannerChange {
    std::optional<std::string> linkUrl, orientation;
    std::optional<bool> online;
    std::optional<std::string> picture;  // PNG bytes
};

// Ids become part of the picture's file name and address: 1-32 letters, digits, '-' or '_'.
bool isBannerId(std::string_view id);
// True when `bytes` are a PNG picture that decodes whole.
bool isPng(std::string_view bytes);

class BannerService {
public:
    BannerService(Store& store, const Clock& clock, std::filesystem::path pictureFolder);

    // Each returns the reason it refused, or nullopt when done.
    std::optional<std::string> add(const std::string& id, const BannerChange& change);
    std::optional<std::string> set(const std::string& id, const BannerChange& change);
    std::optional<std::string> remove(const std::string& id);

    std::optional<Banner> find(const std::string& id) const;
    std::vector<Banner> all() const;
    // The board's status answer: "Online" with link and orientation for an online banner, "Offline"
    // (and nothing else) for an offline or unknown one.
    protocol::BannerWebData status(const std::string& id) const;

private:
    std::optional<std::string> check(const BannerChange& change) const;
    std::filesystem::path pictureFile(const std::string& id) const;
    void writePicture(const std::string& id, const std::string& png) const;

    Store& store_;
    const Clock& clock_;
    std::filesystem::path folder_;
};

// The banner pictures' folder inside the bucket of `dataDir`.
std::filesystem::path bannerFolder(const std::string& dataDir);

}  // namespace kampus::api
