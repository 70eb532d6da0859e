/*
 * Runs a VideoPlayer component in a test engine with real mpv decoding and checks the picture it
 * leaves in the texture cache under "video:screen". PlayerWorld wires the engine, the source
 * factory, the clip address and the target name. Each test then pumps frames until the player
 * reaches some state, and compares cached pixels or the reported error.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/media/MpvVideoSource.h"
#include "platform/media/VideoPlayer.h"
#include "platform/media/VideoSources.h"
#include "platform/render/TextureCache.h"
#include "tests/support/Pump.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

const std::string kClip = KAMPUS_SAMPLE_VIDEO;

// Real decoding with mpv's silent audio output, so a test never needs a sound device.
std::unique_ptr<VideoSource> silentMpv() {
    return std::make_unique<MpvVideoSource>(MpvVideoSource::Options{"null", 640});
}

// Member order matters: the engine's config is built from dir, and player refers to a component
// living in the engine, so dir must come first and player last.
struct PlayerWorld {
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    VideoPlayer& player = engine.CreateObject("screen").AddComponent<VideoPlayer>();
    PlayerWorld(const std::string& address) {
        // The component already exists here, so the factory, address and target have to be set
        // before a test pumps its first frames.
        engine.service<VideoSources>().make = silentMpv;
        player.url = address;
        player.targetTexture = "video:screen";
    }
    render::TextureCache& textures() { return engine.service<render::TextureCache>(); }
};

TEST(VideoPlayback, TheProjectClipMovesInTheTexture) {
    PlayerWorld w(kClip);
    ASSERT_TRUE(test::pumpUntil(w.engine, [&] { return w.player.framesShown() >= 1; }));
    // A copy, since the cache entry is expected to change and the later comparison needs the old
    // pixels.
    const render::PixelImage first = *w.textures().find("video:screen");
    EXPECT_EQ(first.width, 320);
    EXPECT_EQ(first.height, 180);
    EXPECT_TRUE(w.player.isPrepared());
    ASSERT_TRUE(test::pumpUntil(w.engine, [&] { return w.textures().find("video:screen")->rgba != first.rgba; }))
        << "no second, different picture";
    EXPECT_EQ(w.player.error(), "");
}

TEST(VideoPlayback, APausedPlayerKeepsItsPicture) {
    PlayerWorld w(kClip);
    w.player.playOnAwake = false;
    w.player.Prepare();
    // Prepared and paused: the first picture is drawn, and it stays (mpv may draw it again).
    ASSERT_TRUE(test::pumpUntil(w.engine, [&] { return w.player.framesShown() >= 1 && w.player.isPrepared(); }));
    // The predicate never holds, so this pumps until the limit runs out. That gives a repeated
    // first draw time to finish before the reference pixels are copied, and the result is ignored
    // because timing out is expected.
    test::pumpUntil(w.engine, [] { return false; }, 100);
    const auto paused = w.textures().find("video:screen")->rgba;
    test::pumpUntil(w.engine, [] { return false; }, 200);
    EXPECT_EQ(w.textures().find("video:screen")->rgba, paused);
    EXPECT_FALSE(w.player.isPlaying());
    w.player.Play();
    ASSERT_TRUE(test::pumpUntil(w.engine, [&] { return w.textures().find("video:screen")->rgba != paused; }));
}

TEST(VideoPlayback, AClipThatCannotBePlayedIsReportedAndTheFrameGoesOn) {
    test::TempDir files;
    const std::string notAClip = (files / "notes.mp4").string();
    // The temporary stream closes at the end of this statement, so the bytes are on disk before a
    // player opens the file.
    std::ofstream(notAClip) << "these are not the bytes of a video";
    const std::string cases[] = {
        (files / "missing.mp4").string(),
        notAClip,
        "http://127.0.0.1:" + std::to_string(test::freePort()) + "/merapin/video/none.mp4",
    };
    for (const std::string& address : cases) {
        SCOPED_TRACE(address);
        // A new world per address, so an error or frame count from one case can't satisfy the
        // next.
        PlayerWorld w(address);
        ASSERT_TRUE(test::pumpUntil(w.engine, [&] { return !w.player.error().empty(); }));
        EXPECT_FALSE(w.player.isPrepared());
        EXPECT_EQ(w.player.framesShown(), 0);
        EXPECT_EQ(w.textures().find("video:screen"), nullptr);
    }
}

}  // namespace
}  // namespace kampus
