/*
 * Carries one picture from the bucket to a view in two stages, a delay and a transfer, which draw
 * their numbers from one shared counter. Taking a number at either stage makes earlier ones stale,
 * and a stale delay or answer returns without touching the view. Received bytes go into the
 * texture cache under a key built from the address, and the view is then pointed at that key.
 */
#include "quiz/BucketPictureLoad.h"

#include "core/AuthManager.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "platform/render/TextureCache.h"

namespace kampus::quiz {
namespace {

// Parameters by value: they live in the routine's frame, whatever happens to the caller's.
Routine AfterDelay(double seconds, std::function<void()> run) {
    co_await Wait(seconds);
    run();
}

}  // namespace

std::string BucketBase(const Engine& engine) {
    if (const AuthManager* auth = AuthManager::instance.of(engine)) return auth->domainSetting.BucketBase;
    return DomainSetting::fromSettings().BucketBase;
}

void BucketPictureLoad::RequestAfterDelay(Component& owner, std::function<void()> download) {
    const int request = ++request_;
    owner.StartRoutine(AfterDelay(kDelaySeconds, [this, request, download = std::move(download)] {
        // Fetch takes a number too: a delay numbered 1 runs `download`, whose Fetch becomes 2. A
        // Fetch called directly during the wait therefore cancels the delayed one.
        if (request == request_) download();
    }));
}

void BucketPictureLoad::Fetch(Component& owner, ui::RawImage& view, const std::string& link,
                              const PictureTextures& textures, PictureLogging logging, Done done) {
    // Counted before the empty check, so an empty link also makes a transfer under way stale.
    const int request = ++request_;
    if (logging.pathFirst) Log::Info("igot:" + link);
    if (link.empty()) {
        if (logging.emptyPath) Log::Warn("Link kosong.");
        // Cleared here because a transfer overtaken by this call returns early and would leave the
        // flag set.
        downloading_ = false;
        if (done) done(PictureResult::EmptyPath, nullptr);
        return;
    }
    view.texture = textures.loading;
    downloading_ = true;
    const std::string address = BucketBase(owner.engine()) + link;
    // The error picture in the view, for either kind of failure.
    auto failed = [this, &view, textures, done] {
        view.texture = textures.error;
        downloading_ = false;
        if (done) done(PictureResult::Failed, nullptr);
    };
    Http::GetBytes(address).Then(
        owner,
        [this, request, address, &owner, &view, logging, done, failed](const std::vector<std::uint8_t>& bytes) {
            // A stale answer leaves the flag alone, which by now belongs to the newer request.
            if (request != request_) return;
            auto& cache = owner.engine().service<render::TextureCache>();
            const std::string key = "quiz/" + address;
            if (!cache.registerEncoded(key, bytes)) {
                if (logging.failures) Log::Info("Failed to create texture from downloaded image.");
                return failed();
            }
            view.texture = key;
            downloading_ = false;
            if (done) done(PictureResult::Shown, cache.find(key));
        },
        [this, request, address, logging, failed](const HttpError& e) {
            if (request != request_) return;
            if (logging.failures) {
                Log::Info("Error downloading image: " + e.message);
                Log::Info(address);
            }
            failed();
        });
}

}  // namespace kampus::quiz
