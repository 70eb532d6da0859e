/*
 * Checks the video components against fake sources, whose records tell which address was opened,
 * whether it plays or sounds and how many pictures it gave. VideoWorld installs the fakes in a
 * physics scene, and PagingScreens and NearbyScreen wire their screens on top of it, then advance
 * the engine briefly so the components have started before a test acts. The tests then compare
 * component state, texture keys and the fakes' records. The batch mode test builds its own engine
 * and installs no fakes.
 */
#include <gtest/gtest.h>

#include <deque>

#include "platform/engine/MeshRenderer.h"
#include "platform/media/VideoAudioSource.h"
#include "platform/media/VideoPlayer.h"
#include "platform/render/TextureCache.h"
#include "tests/physics/PhysicsScene.h"
#include "tests/support/FakeVideoSource.h"
#include "world/Controll_Video.h"
#include "world/MultipleVideoEnable.h"
#include "world/OnlineVideoLoader.h"

namespace kampus {
namespace {

// The fakes' records outlive the engine, whose players still pause their fakes as it ends.
struct FakeVideoRecords {
    // Appending to a deque leaves references to its elements valid, which a vector would not do
    // when it grows.
    std::deque<test::FakeVideo> videos;
};

// The order of the bases matters: the records are constructed before the scene with its engine and
// destroyed after it.
struct VideoWorld : FakeVideoRecords, test::PhysicsScene {
    VideoWorld() { test::useFakeVideo(engine, videos); }

    // The fake behind the player of `address`; an empty record while that player has opened nothing
    // (players open their clip on first use).
    const test::FakeVideo& videoOf(const std::string& address) {
        for (const auto& v : videos)
            if (v.address == address) return v;
        // Static because the function returns a reference, which must outlive the call.
        static const test::FakeVideo none;
        return none;
    }

    render::TextureCache& textures() { return engine.service<render::TextureCache>(); }
    // The red value of the picture a texture key names now (0: none).
    int pictureOf(const std::string& key) {
        const auto* image = textures().find(key);
        return image ? image->rgba[0] : 0;
    }

    // A screen: a surface showing texture "video:NAME", its audio source and its player.
    GameObject& screen(const std::string& name, bool playOnAwake) {
        // The surface shows the same key that the player draws into, so decoded pictures appear on
        // it without further wiring. For "tv" the clip is tv.mp4 and the key is video:tv.
        GameObject& o = engine.CreateObject(name);
        o.AddComponent<MeshRenderer>().texture = "video:" + name;
        o.AddComponent<VideoAudioSource>();
        auto& player = o.AddComponent<VideoPlayer>();
        player.url = name + ".mp4";
        player.playOnAwake = playOnAwake;
        player.targetTexture = "video:" + name;
        return o;
    }
};

TEST(OnlineVideoLoader, GivesThePlayerItsAddressAndTrackZeroAndLeavesStartingToThePlayer) {
    for (bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake ? "plays on awake" : "waits to be played");
        VideoWorld w;
        GameObject& screen = w.screen("stream", playOnAwake);
        auto& player = *screen.GetComponent<VideoPlayer>();
        // With the address cleared, the one the fake reports can only have come from the loader.
        player.url.clear();
        auto& loader = screen.AddComponent<OnlineVideoLoader>();
        loader.videoPlayer = &player;
        loader.videoUrl = "http://127.0.0.1:1/merapin/video/kampus-sample.mp4";
        w.engine.Advance(0.1);

        ASSERT_EQ(w.videos.size(), 1u);
        EXPECT_EQ(w.videos[0].address, loader.videoUrl);
        EXPECT_EQ(w.videos[0].opens, 1);
        EXPECT_TRUE(player.isPrepared());
        EXPECT_TRUE(w.videos[0].audioOn);
        EXPECT_EQ(w.videos[0].audioTrack, 0);
        // The loader must neither start a waiting player nor hold back one that plays on awake, so
        // both settings are run.
        EXPECT_EQ(w.videos[0].playing, playOnAwake);
        EXPECT_EQ(w.pictureOf("video:stream") > 0, playOnAwake);
    }
}

struct PagingScreens : VideoWorld {
    MultipleVideoEnable* set = nullptr;
    std::vector<GameObject*> screens;
    PagingScreens() {
        // None plays on awake, so a screen that plays was started by the paging component.
        for (const char* name : {"first", "second", "third"}) screens.push_back(&screen(name, false));
        set = &engine.CreateObject("screens").AddComponent<MultipleVideoEnable>();
        set->BaseGO = screens;
        engine.Advance(0.1);
    }
    const test::FakeVideo& video(std::size_t i) { return videoOf(screens[i]->name + ".mp4"); }
    // Per screen in order: '1' when it shows, its audio source is on and it plays; '.' when none of
    // the three; '?' for a mix.
    std::string showing() {
        std::string marks;
        for (std::size_t i = 0; i < screens.size(); ++i) {
            const bool shown = screens[i]->GetComponent<MeshRenderer>()->enabled();
            const bool sounding = screens[i]->GetComponent<VideoAudioSource>()->enabled();
            const bool plays = video(i).playing;
            // A string such as "1.." therefore checks nine flags at once, and a screen switched
            // only in part shows up as '?'.
            marks += shown && sounding && plays ? '1' : (!shown && !sounding && !plays ? '.' : '?');
        }
        return marks;
    }
};

TEST(MultipleVideoEnable, ShowsOneScreenAtATimeAndWrapsAtBothEnds) {
    PagingScreens s;
    EXPECT_EQ(s.set->index, 0);
    EXPECT_EQ(s.showing(), "1..");
    s.set->NextVid();
    EXPECT_EQ(s.showing(), ".1.");
    s.set->NextVid();
    EXPECT_EQ(s.showing(), "..1");
    s.set->NextVid();  // from the third back to the first
    EXPECT_EQ(s.set->index, 0);
    EXPECT_EQ(s.showing(), "1..");
    s.set->PreVideo();  // from the first to the last
    EXPECT_EQ(s.set->index, 2);
    EXPECT_EQ(s.showing(), "..1");
    s.set->PreVideo();
    EXPECT_EQ(s.showing(), ".1.");
}

TEST(MultipleVideoEnable, OnlyTheShownScreenSounds) {
    PagingScreens s;
    // Every player gets an audio source and an enabled track 0, so the silence of the hidden
    // screens cannot be put down to a missing track.
    for (auto* screen : s.screens) {
        auto* player = screen->GetComponent<VideoPlayer>();
        player->SetTargetAudioSource(0, screen->GetComponent<VideoAudioSource>());
        player->EnableAudioTrack(0, true);
    }
    s.engine.Advance(0.1);
    EXPECT_TRUE(s.video(0).audioOn);
    EXPECT_FALSE(s.video(1).audioOn);
    EXPECT_FALSE(s.video(2).audioOn);
    s.set->NextVid();
    s.engine.Advance(0.1);
    EXPECT_FALSE(s.video(0).audioOn);
    EXPECT_TRUE(s.video(1).audioOn);
    EXPECT_FALSE(s.video(2).audioOn);
    // Pictures come only from the playing screen.
    const int firstPictures = s.video(0).pictures;
    // Half a second more gives the first screen time to add pictures if it were still decoding;
    // its count has to stay as it was.
    s.engine.Advance(0.5);
    EXPECT_EQ(s.video(0).pictures, firstPictures);
    EXPECT_GT(s.video(1).pictures, 0);
    EXPECT_EQ(s.video(2).pictures, 0);
}

// Members are initialised in the order they are declared, after the VideoWorld base: the fakes are
// in place before the screen's player exists, and the screen exists before the control is added to
// it.
struct NearbyScreen : VideoWorld {
    GameObject& tv = screen("tv", false);
    Controll_Video& control = tv.AddComponent<Controll_Video>();
    // At z = 10 the visitor starts outside the trigger volume, so nothing plays until a test moves
    // it.
    CharacterController& visitor = character({0, 0, 10});
    NearbyScreen() {
        textures().registerImage("thumb:tv", {200, 200, 200, 255}, 1, 1);
        control.thumbnail = "thumb:tv";
        control.vidplayer = tv.GetComponent<VideoPlayer>();
        // The trigger volume stands in front of the screen.
        auto& zone = tv.AddComponent<BoxCollider>();
        zone.isTrigger = true;
        // With the centre below, the volume reaches from z = 0.5 to 3.5 and from the ground to 3
        // m: a visitor at z = 2 is inside, one at 10 or 12 is outside.
        zone.size = {4, 3, 3};
        zone.center = {0, 1.5f, 2};
        floor();
        engine.Advance(0.1);
    }
    const std::string& shown() { return tv.GetComponent<MeshRenderer>()->texture; }
    void visitorTo(Vec3 feet) {
        // Callers give the position of the feet, while the object's own position lies 1 m plus the
        // skin width above them. The frames that follow let the physics notice the move and call
        // the trigger handlers.
        visitor.gameObject().localPosition = feet + Vec3{0, 1 + visitor.skinWidth, 0};
        engine.Advance(0.2);
    }
};

TEST(Controll_Video, ShowsTheThumbnailUntilTheFirstVisitorThenPlaysAndKeepsThePausedPicture) {
    NearbyScreen s;
    // The clip is already open although nothing has played, because the control's Start prepares
    // the player.
    ASSERT_EQ(s.videos.size(), 1u);
    EXPECT_EQ(s.control.maintext, "video:tv");
    EXPECT_EQ(s.shown(), "thumb:tv");
    EXPECT_TRUE(s.control.vidplayer->isPrepared());
    s.engine.Advance(1.0);
    EXPECT_EQ(s.shown(), "thumb:tv");
    EXPECT_FALSE(s.videos[0].playing);

    s.visitorTo({0, 0, 2});
    EXPECT_EQ(s.shown(), "video:tv");
    EXPECT_TRUE(s.videos[0].playing);
    EXPECT_GT(s.pictureOf("video:tv"), 0);

    s.visitorTo({0, 0, 12});
    EXPECT_FALSE(s.videos[0].playing);
    EXPECT_EQ(s.shown(), "video:tv");  // not the thumbnail again
    // The fake's red value doubles as its picture number here, so one value serves to check both
    // the texture and the count of pictures decoded.
    const int paused = s.pictureOf("video:tv");
    s.engine.Advance(1.0);
    EXPECT_EQ(s.pictureOf("video:tv"), paused);
    EXPECT_EQ(s.videos[0].pictures, paused);

    s.visitorTo({0, 0, 2});  // back in: plays on from the paused picture
    EXPECT_TRUE(s.videos[0].playing);
    // A higher number than before the pause shows that decoding went on and did not begin again at
    // the first picture.
    EXPECT_GT(s.pictureOf("video:tv"), paused);
}

TEST(VideoPlayer, AnInactiveScreenStopsDecodingAndGoesOnWhenShownAgain) {
    VideoWorld w;
    GameObject& screen = w.screen("hall", true);
    w.engine.Advance(0.1);
    ASSERT_TRUE(w.videoOf("hall.mp4").playing);
    // No frame is run between the switch and the check: the player has to react within SetActive
    // itself.
    screen.SetActive(false);
    EXPECT_FALSE(w.videoOf("hall.mp4").playing);
    screen.SetActive(true);
    EXPECT_TRUE(w.videoOf("hall.mp4").playing);
    // A screen paused on purpose stays paused when it comes back.
    screen.GetComponent<VideoPlayer>()->Pause();
    screen.SetActive(false);
    screen.SetActive(true);
    EXPECT_FALSE(w.videoOf("hall.mp4").playing);
}

TEST(VideoPlayer, InBatchModeHasNoSourceAndDoesNothing) {
    test::TempDir dir;
    Engine engine(test::testConfig(dir));  // headless, as -batchmode
    auto& player = engine.CreateObject("screen").AddComponent<VideoPlayer>();
    player.url = "clip.mp4";
    player.targetTexture = "video:screen";
    engine.Advance(0.5);
    EXPECT_EQ(player.source(), nullptr);
    // The player reports that it is playing although it has no source, so isPlaying alone does not
    // prove that pictures are coming.
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FALSE(player.isPrepared());
    EXPECT_EQ(player.framesShown(), 0);
}

}  // namespace
}  // namespace kampus
