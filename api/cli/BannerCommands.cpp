/*
 * Carries out the banner commands directly on the store, without a running server. Add and set
 * share changeBanner, which turns the options into a BannerChange and hands it to the
 * BannerService method in the caller's lambda. All four commands go through withBanners, so an
 * exception from the store or the service ends as one line on stderr and exit code 1, just like a
 * refusal.
 */
#include "api/cli/BannerCommands.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include "api/banners/BannerService.h"
#include "api/cli/CommandFailure.h"
#include "api/store/Store.h"

namespace kampus::api {
namespace {

// Opens the store for this one command. The store, clock and service live only while `body` runs,
// so it must not keep a reference to them; what it returns becomes the exit code.
template <class Body>
int withBanners(const StoreLocation& where, Body body) {
    return reportingFailures([&] {
        auto store = openStore(where.dataDir, where.databaseUrl, 1);
        SystemClock clock;
        BannerService banners(*store, clock, bannerFolder(where.dataDir));
        return body(banners);
    });
}

// The change the options ask for; a picture file that cannot be read is refused.
std::optional<BannerChange> changeOf(const BannerOptions& options, std::string& problem) {
    // Options that were not given stay empty, which is how add and set tell "not given" from an
    // empty text.
    BannerChange change{options.linkUrl, options.orientation, options.online, std::nullopt};
    if (options.pictureFile) {
        std::ifstream in(*options.pictureFile, std::ios::binary);
        if (!in) {
            problem = "cannot read " + *options.pictureFile;
            return std::nullopt;
        }
        // Reads the whole file as raw bytes. Whether they are a PNG picture is decided later, by
        // the service's own check.
        change.picture = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return change;
}

// `done` is the word for both outcomes: "banner 1 added" or "banner 1 not added: ...".
template <class Apply>
int changeBanner(const StoreLocation& where, const std::string& id, const BannerOptions& options, const char* done,
                 Apply apply) {
    std::string problem;
    const auto change = changeOf(options, problem);
    // The picture is read before the store is opened, so a wrong file name ends the command
    // without touching the database.
    if (!change) return refuse(problem);
    return withBanners(where, [&](BannerService& banners) {
        if (auto refused = apply(banners, *change)) return refuse("banner " + id + " not " + done + ": " + *refused);
        std::cout << "banner " << id << " " << done << "\n";
        return 0;
    });
}

}  // namespace

int runBannerAdd(const StoreLocation& where, const std::string& id, const BannerOptions& options) {
    return changeBanner(where, id, options, "added",
                        [&](BannerService& banners, const BannerChange& change) { return banners.add(id, change); });
}

int runBannerSet(const StoreLocation& where, const std::string& id, const BannerOptions& options) {
    return changeBanner(where, id, options, "changed",
                        [&](BannerService& banners, const BannerChange& change) { return banners.set(id, change); });
}

int runBannerRemove(const StoreLocation& where, const std::string& id) {
    return withBanners(where, [&](BannerService& banners) {
        if (auto refused = banners.remove(id)) return refuse("banner " + id + " not removed: " + *refused);
        std::cout << "banner " << id << " removed\n";
        return 0;
    });
}

int runBannerList(const StoreLocation& where) {
    return withBanners(where, [&](BannerService& banners) {
        const auto list = banners.all();
        if (list.empty()) std::cout << "no banners yet\n";
        for (const auto& b : list) {
            // Empty fields print as "-", so each line keeps five tab-separated columns for scripts
            // to split.
            std::cout << b.id << "\t" << (b.online ? "online" : "offline") << "\t"
                      << (b.orientation.empty() ? "-" : b.orientation) << "\t"
                      << (b.hasPicture ? std::string(protocol::kBannerPicturePrefix) + b.id + ".png" : "-") << "\t"
                      << (b.linkUrl.empty() ? "-" : b.linkUrl) << "\n";
        }
        return 0;
    });
}

}  // namespace kampus::api
