#include "platform/pdf/PdfPageRenderer.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/pdf/PdfRenderQueue.h"
#include "platform/render/TextureCache.h"

namespace kampus::pdf {

// Main thread only. Deliveries hold it weakly, so a renderer gone before its page arrives is simply
// not called.
struct PdfPageRenderer::State {
    Engine& engine;
    std::shared_ptr<PdfRenderQueue* const> queue;  // null once the engine has ended
    render::TextureCache& textures;
    std::vector<std::uint64_t> undelivered;  // tickets, oldest first
    std::string shownKey;                    // the picture delivered last; released when replaced
    bool closed = false;                     // the renderer is gone

    explicit State(Engine& e)
        : engine(e), queue(e.service<PdfRenderQueue>().liveness()), textures(e.service<render::TextureCache>()) {}

    bool engineAlive() const { return *queue != nullptr; }

    void deliver(std::uint64_t ticket, std::optional<render::PixelImage> picture, const Done& done) {
        std::erase(undelivered, ticket);
        // Each render has a key of its own, so the picture on screen is never overwritten.
        const std::string key = "pdf-page:" + std::to_string(ticket);
        if (picture) textures.registerImage(key, std::move(picture->rgba), picture->width, picture->height);
        engine.runGuarded([&] { done(picture ? key : std::string()); });
        if (!picture) return;
        // The caller has moved on to the new picture: the one before it is no longer shown.
        if (!shownKey.empty()) textures.unregister(shownKey);
        shownKey = key;
        if (closed) release();  // `done` destroyed the renderer
    }

    void release() {
        if (!shownKey.empty() && engineAlive()) textures.unregister(shownKey);
        shownKey.clear();
    }

    void dropUndelivered() {
        if (engineAlive()) (*queue)->cancel(undelivered);
        undelivered.clear();
    }
};

PdfPageRenderer::PdfPageRenderer(Engine& engine) : state_(std::make_shared<State>(engine)) {}

PdfPageRenderer::~PdfPageRenderer() {
    state_->closed = true;
    state_->dropUndelivered();
    state_->release();
}

void PdfPageRenderer::render(std::shared_ptr<const PdfDocument> document, int index, int width, int height, Done done) {
    State& s = *state_;
    if (!s.engineAlive()) return;
    const std::uint64_t ticket = (*s.queue)->submit(
        {std::move(document), index, width, height},
        [weak = std::weak_ptr<State>(state_), done = std::move(done)](std::uint64_t ticket,
                                                                      std::optional<render::PixelImage> picture) {
            if (auto state = weak.lock()) state->deliver(ticket, std::move(picture), done);
        });
    s.undelivered.push_back(ticket);
}

void PdfPageRenderer::dispose() { state_->dropUndelivered(); }

}  // namespace kampus::pdf
