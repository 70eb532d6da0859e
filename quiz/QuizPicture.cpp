/*
 * Fetches a picture over HTTP, registers its bytes in the texture cache under a key made from the
 * full address and shows that key in the view.
 */
#include "quiz/QuizPicture.h"

#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "platform/render/TextureCache.h"

namespace kampus::quiz {

void QuizPicture::Load(const std::string& bucketBase, const std::string& relativePath) {
    path = relativePath;
    if (!view) return;
    view->texture.clear();
    view->gameObject().SetActive(true);
    // Both callbacks compare this number with load_: if a second Load raises it from 1 to 2, the
    // answer to load 1 returns at once and neither replaces nor hides the newer picture.
    const int load = ++load_;
    const std::string address = bucketBase + relativePath;
    Http::GetBytes(address).Then(
        *this,
        [this, load, address](const std::vector<std::uint8_t>& bytes) {
            if (load != load_) return;
            const std::string key = "quiz/" + address;
            if (!engine().service<render::TextureCache>().registerEncoded(key, bytes)) {
                Log::Info("Quiz picture is no picture: " + address);
                view->gameObject().SetActive(false);
                return;
            }
            view->texture = key;
        },
        [this, load, address](const HttpError& e) {
            if (load != load_) return;
            Log::Info("Error downloading quiz picture " + address + ": " + e.message);
            view->gameObject().SetActive(false);
        });
}

}  // namespace kampus::quiz
