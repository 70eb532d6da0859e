// The video screens on the hall's east wall, as the builder of "Dalam Gedung" places them, with
// scripted sources behind their players.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "platform/engine/MeshRenderer.h"
#include "platform/media/VideoPlayer.h"
#include "player/UIClickable3D.h"
#include "scenes/SceneBuilders.h"
#include "tests/support/FakeVideoSource.h"
#include "tests/support/TempDir.h"
#include "world/Controll_Video.h"
#include "world/MultipleVideoEnable.h"
#include "world/OnlineVideoLoader.h"

namespace kampus::test {
namespace {

struct DalamGedungVideos : ::testing::Test {
    TempDir dir;
    std::deque<FakeVideo> videos;  // outlives the engine, whose players pause their fakes as it ends
    Engine engine{testConfig(dir)};
    DalamGedungVideos() {
        engine.MakeCurrent();
        useFakeVideo(engine, videos);
        scenes::BuildDalamGedung(engine);
        engine.Advance(0.5);
    }
    UIClickable3D* usable(const std::string& tooltip) {
        for (auto* c : engine.FindObjectsOfType<UIClickable3D>())
            if (c->InteractToolip == tooltip) return c;
        return nullptr;
    }
};

TEST_F(DalamGedungVideos, EveryScreenPlaysAClipOfTheProject) {
    auto players = engine.FindObjectsOfType<VideoPlayer>(true);
    ASSERT_EQ(players.size(), 5u);
    for (auto* player : players) {
        SCOPED_TRACE(player->gameObject().name);
        EXPECT_TRUE(std::filesystem::exists(player->url)) << player->url;
        EXPECT_TRUE(player->isLooping);
    }
    auto* stream = engine.FindObjectOfType<OnlineVideoLoader>();
    ASSERT_TRUE(stream && stream->videoPlayer);
    EXPECT_TRUE(stream->videoPlayer->isPlaying());
}

TEST_F(DalamGedungVideos, TheButtonsPageThroughThreeScreens) {
    auto* set = engine.FindObjectOfType<MultipleVideoEnable>();
    ASSERT_TRUE(set);
    ASSERT_EQ(set->BaseGO.size(), 3u);
    auto shownIndex = [&] {
        int shown = -1;
        for (std::size_t i = 0; i < set->BaseGO.size(); ++i)
            if (set->BaseGO[i]->GetComponent<MeshRenderer>()->enabled()) shown = shown == -1 ? int(i) : -2;
        return shown;
    };
    EXPECT_EQ(shownIndex(), 0);
    auto* next = usable("Video berikutnya");
    auto* previous = usable("Video sebelumnya");
    ASSERT_TRUE(next && previous);
    next->Interact();
    EXPECT_EQ(shownIndex(), 1);
    previous->Interact();
    previous->Interact();
    EXPECT_EQ(shownIndex(), 2);
}

TEST_F(DalamGedungVideos, TheWalkUpScreenWaitsForItsFirstVisitor) {
    auto* control = engine.FindObjectOfType<Controll_Video>();
    ASSERT_TRUE(control && control->vidplayer);
    // Nothing of the building stands in its volume: the floor and the wall do not start it.
    EXPECT_EQ(control->gameObject().GetComponent<MeshRenderer>()->texture, control->thumbnail);
    EXPECT_FALSE(control->vidplayer->isPlaying());
    EXPECT_TRUE(control->vidplayer->isPrepared());
}

}  // namespace
}  // namespace kampus::test
