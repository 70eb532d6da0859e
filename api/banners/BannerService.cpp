/*
 * Keeps each banner as a store row and its optional picture as a PNG file in one folder, with the
 * has_picture column joining the two. add and set run check before they write anything, and set
 * and remove look the row up with find. A refusal comes back as text for the operator, while
 * failures in writing the store or a picture are thrown. The file name is built from the id, so
 * each public path to pictureFile passes isBannerId first.
 */
#include "api/banners/BannerService.h"

#include <fstream>
#include <system_error>

#include "api/files/UploadCheck.h"
#include "api/learning/DemoClass.h"

namespace kampus::api {
namespace {

// bannerOf reads these by position, so a column moved or added here needs the same change there.
constexpr const char* kColumns = "id, link_url, orientation, online, has_picture";

Banner bannerOf(const SqlRow& row) {
    return Banner{row.text(0), row.text(1), row.text(2), row.integer(3) != 0, row.integer(4) != 0};
}

}  // namespace

bool isBannerId(std::string_view id) {
    // Neither a dot nor a slash passes below, so the file name built from an id stays inside the
    // banner folder.
    if (id.empty() || id.size() > 32) return false;
    for (char c : id) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!plain) return false;
    }
    return true;
}

bool isPng(std::string_view bytes) {
    const auto extension = pictureExtension(bytes);
    return extension && *extension == ".png";
}

std::filesystem::path bannerFolder(const std::string& dataDir) { return bucketFolder(dataDir) / "banners"; }

BannerService::BannerService(Store& store, const Clock& clock, std::filesystem::path pictureFolder)
    : store_(store), clock_(clock), folder_(std::move(pictureFolder)) {}

std::optional<std::string> BannerService::check(const BannerChange& change) const {
    if (change.picture && !isPng(*change.picture)) return "the picture is not a PNG picture";
    if (change.linkUrl && !change.linkUrl->empty() && change.linkUrl->rfind("http://", 0) != 0 &&
        change.linkUrl->rfind("https://", 0) != 0) {
        return "the link must be an http:// or https:// address";
    }
    return std::nullopt;
}

std::optional<std::string> BannerService::add(const std::string& id, const BannerChange& change) {
    if (!isBannerId(id)) return "a banner id is 1-32 letters, digits, '-' or '_'";
    if (auto problem = check(change)) return problem;
    try {
        store_.run("INSERT INTO banners (id, link_url, orientation, online, has_picture, updated_at) VALUES (?, ?, ?, ?, 0, ?)",
                   {id, change.linkUrl.value_or(""), change.orientation.value_or(""),
                    std::int64_t(change.online.value_or(false)), clock_.unixSeconds()});
    } catch (const StoreError& e) {
        // The insert itself finds a taken id, so two adds of the same id at the same time cannot
        // both succeed.
        if (e.kind() == StoreError::Kind::Unique) return "banner " + id + " already exists";
        throw;
    }
    // The row first: the picture of an id that is already taken is never touched, and a row only
    // names a picture once the whole file is in place.
    if (change.picture) {
        writePicture(id, *change.picture);
        store_.run("UPDATE banners SET has_picture = 1 WHERE id = ?", {id});
    }
    return std::nullopt;
}

std::optional<std::string> BannerService::set(const std::string& id, const BannerChange& change) {
    if (auto problem = check(change)) return problem;
    auto banner = find(id);
    if (!banner) return "no banner has the id " + id;
    // The picture comes before the row: if writing it throws, the row keeps its old values.
    if (change.picture) {
        writePicture(id, *change.picture);
        banner->hasPicture = true;
    }
    if (change.linkUrl) banner->linkUrl = *change.linkUrl;
    if (change.orientation) banner->orientation = *change.orientation;
    if (change.online) banner->online = *change.online;
    // Writes the whole row, so members the change left out go back with the values find read
    // above.
    store_.run("UPDATE banners SET link_url = ?, orientation = ?, online = ?, has_picture = ?, updated_at = ? WHERE id = ?",
               {banner->linkUrl, banner->orientation, std::int64_t(banner->online), std::int64_t(banner->hasPicture),
                clock_.unixSeconds(), id});
    return std::nullopt;
}

std::optional<std::string> BannerService::remove(const std::string& id) {
    if (!find(id)) return "no banner has the id " + id;
    store_.run("DELETE FROM banners WHERE id = ?", {id});
    // With an error code, remove does not throw: a banner without a picture has no file to delete,
    // and the row is already gone.
    std::error_code ignored;
    std::filesystem::remove(pictureFile(id), ignored);
    return std::nullopt;
}

std::optional<Banner> BannerService::find(const std::string& id) const {
    if (!isBannerId(id)) return std::nullopt;
    auto row = store_.runOne(std::string("SELECT ") + kColumns + " FROM banners WHERE id = ?", {id});
    if (!row) return std::nullopt;
    return bannerOf(*row);
}

std::vector<Banner> BannerService::all() const {
    std::vector<Banner> list;
    for (const auto& row : store_.run(std::string("SELECT ") + kColumns + " FROM banners ORDER BY id")) list.push_back(bannerOf(row));
    return list;
}

protocol::BannerWebData BannerService::status(const std::string& id) const {
    const auto banner = find(id);
    if (!banner || !banner->online) return {"Offline", "", ""};
    return {protocol::kBannerOnline, banner->linkUrl, banner->orientation};
}

std::filesystem::path BannerService::pictureFile(const std::string& id) const {
    return folder_ / (std::string(protocol::kBannerPictureFilePrefix) + id + ".png");
}

void BannerService::writePicture(const std::string& id, const std::string& png) const {
    std::filesystem::create_directories(folder_);
    // Written beside and renamed over, so a board never downloads half a picture.
    const auto file = pictureFile(id);
    auto partial = file;
    // The partial file lies in the same folder, so the rename stays within one file system and
    // replaces an older picture in one step.
    partial += ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(png.data(), std::streamsize(png.size()));
        // Pushes out the buffered bytes so that a full disk shows in the stream state below. The
        // end of this block closes the file before it is renamed.
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + partial.string());
    }
    std::filesystem::rename(partial, file);
}

}  // namespace kampus::api
