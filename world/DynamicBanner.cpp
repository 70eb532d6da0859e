/*
 * Hides the board's first child, posts the banner's id to the status address and continues in the
 * answer's callback. An online banner gets its child shown again and its picture fetched, stored
 * in the texture cache and named on whichever renderers are set. A failed request is only logged,
 * so the child stays hidden.
 */
#include "world/DynamicBanner.h"

#include "core/DomainSetting.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "platform/render/TextureCache.h"
#include "protocol/Banner.h"
#include "world/DynamicBannerHelper.h"

namespace kampus {

std::string DynamicBanner::base() const {
    return bannerBaseUrl.empty() ? bannerBase(HostRoots::fromSettings()) : bannerBaseUrl;
}

std::string DynamicBanner::pictureUrl() const { return base() + protocol::kBannerPicturePrefix + id + ".png"; }

void DynamicBanner::Start() {
    if (gameObject().childCount() > 0) gameObject().child(0).SetActive(false);
    // An address set beforehand wins over the default one.
    if (statusurl.empty()) statusurl = base() + protocol::kBannerStatusPath;
    Log::Info("satatata");
    Api::Post<protocol::BannerWebData>(statusurl, Form{{"id", id}})
        .Then(
            *this,
            [this](const protocol::BannerWebData& data) {
                // The helper is required: without it the answer is dropped and the board stays
                // hidden.
                if (!dynamicBannerHelper) return;
                // Stored before the status check, so the helper has the link and orientation of an
                // offline banner too.
                dynamicBannerHelper->bannerWebData = data;
                dynamicBannerHelper->banner = this;
                if (data.status != protocol::kBannerOnline) {
                    Log::Info("ofline");
                    return;
                }
                if (gameObject().childCount() > 0) gameObject().child(0).SetActive(true);
                downloadPicture();
            },
            [](const HttpError& e) { Log::Error("Error: " + e.message); });
}

void DynamicBanner::downloadPicture() {
    const std::string address = pictureUrl();
    Http::GetBytes(address).Then(
        *this,
        [this, address](const std::vector<std::uint8_t>& bytes) {
            // Keyed by address: two boards of one banner share the picture.
            const std::string key = "banner/" + address;
            // The renderers get the key only once the bytes have decoded; otherwise they keep
            // their texture.
            if (!engine().service<render::TextureCache>().registerEncoded(key, bytes)) {
                Log::Error("Gagal mengunduh gambar: the answer is no picture");
                return;
            }
            if (meshRenderer) meshRenderer->texture = key;
            if (rawImage) rawImage->texture = key;
        },
        [](const HttpError& e) { Log::Error("Gagal mengunduh gambar: " + e.message); });
}

}  // namespace kampus
