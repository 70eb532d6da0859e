// A fake storage bucket for the quiz picture views: real PNG pictures of chosen sizes, a body that is
// no picture, a failing path, one path whose answer waits until the test lets it go, and one that
// fails until the test mends it. The client engine's session service points at it.
#pragma once

#include <atomic>
#include <future>
#include <string>

#include "core/AuthManager.h"
#include "platform/engine/Engine.h"
#include "platform/http/HttpClient.h"
#include "platform/render/PixelImage.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/Pump.h"
#include "tests/support/TempDir.h"

namespace kampus::test {

std::string PngOfSize(const TempDir& dir, int width, int height);

struct PictureServer {
    explicit PictureServer(const TempDir& dir);
    ~PictureServer();

    std::string wide, narrow, tall;  // 1200 x 90, 300 x 120, 400 x 600
    std::promise<void> releaseSlow;
    std::shared_future<void> slowReleased = releaseSlow.get_future().share();
    std::atomic<bool> flakyWorks{false};
    bool released = false;
    FakeHttpServer server;

    void letSlowGo() {
        if (!released) releaseSlow.set_value();
        released = true;
    }
};

// A client engine whose session service knows the bucket.
struct PictureClient {
    PictureClient();

    TempDir dir;
    PictureServer bucket{dir};
    Engine engine{testConfig(dir)};
    AuthManager* auth = nullptr;

    // Until every download has been answered and its continuation has run.
    bool waitIdle() {
        return pumpUntil(engine, [&] { return engine.service<HttpClient>().inFlight() == 0; });
    }
    // The texture key a downloaded bucket path is shown under.
    std::string keyOf(const std::string& path) const { return "quiz/" + auth->domainSetting.BucketBase + path; }
};

}  // namespace kampus::test
