// The download that the three quiz picture views share: a request waits 0.5 s, then the view shows
// its loading picture while the bucket path travels, the error picture after a transfer error or a
// body that is no picture, and the picture itself on success. Only the newest request of a view
// reaches the screen, whichever answer arrives last.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/render/PixelImage.h"
#include "platform/ui/Image.h"

namespace kampus::quiz {

enum class PictureResult { EmptyPath, Shown, Failed };

// Which log lines a view writes around its download (the question view stays quiet).
struct PictureLogging {
    bool failures = false;      // the transfer error with the address, or the undecodable body
    bool emptyPath = false;     // the warning for an empty path
    bool pathFirst = false;     // the path asked for, before anything else
};

struct PictureTextures {
    std::string loading, error;  // texture keys
};

class BucketPictureLoad {
public:
    // The shown picture, when the result is Shown; null otherwise.
    using Done = std::function<void(PictureResult, const render::PixelImage* picture)>;

    // Runs `download` after 0.5 s of engine time, unless a newer request came meanwhile. `owner`'s
    // object must be active (its routine carries the wait).
    void RequestAfterDelay(Component& owner, std::function<void()> download);

    // Fetches the bucket base + `link` into `view` now. An empty link fetches nothing, keeps what
    // the view shows and calls `done` at once. `done` runs on the owner's behalf only for the newest
    // request.
    void Fetch(Component& owner, ui::RawImage& view, const std::string& link, const PictureTextures& textures,
               PictureLogging logging, Done done);

    // A fetch is on its way.
    bool downloading() const { return downloading_; }

    static constexpr double kDelaySeconds = 0.5;

private:
    int request_ = 0;
    bool downloading_ = false;
};

// The bucket's base address: the session service's, else the deployment's settings.
std::string BucketBase(const Engine& engine);

}  // namespace kampus::quiz
