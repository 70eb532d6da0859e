// The full-size picture viewer against a fake bucket: the 0.5 s wait on the engine clock, what each
// kind of answer shows and logs, the retry that only follows a failure, and the newest request
// winning over an older one whose answer comes later.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "quiz/ImageDisplayer.h"
#include "quiz/PlaceholderPictures.h"
#include "scenes/prefabs/ImageDisplayerPrefab.h"
#include "tests/quiz/PictureServer.h"

namespace kampus::test {
namespace {

using quiz::ImageDisplayer;

// The view is built on the client's engine and the viewer refers into the view, so the order of
// these members matters. The constructor runs one frame of zero length, which leaves the clock at
// the start of the wait.
struct ImageDisplayerFixture : ::testing::Test {
    PictureClient client;
    scenes::ImageDisplayerView view = scenes::ImageDisplayerPrefab(client.engine.CreateObject("Screen"));
    ImageDisplayer& viewer = *view.displayer;
    ImageDisplayerFixture() { client.engine.Frame(0); }
    // The texture key stands for the picture; no pixels are compared.
    const std::string& shown() const { return viewer.myimage->texture; }
    // Counting at the server tells a path that was not requested from one whose answer was
    // ignored.
    int fetched(const std::string& path) const { return client.bucket.server.requests(path); }
};

TEST_F(ImageDisplayerFixture, IsTheScenesViewerWhileItExists) {
    EXPECT_EQ(ImageDisplayer::instace.of(client.engine), &viewer);
    EXPECT_FALSE(viewer.myPanel->activeSelf()) << "hidden until asked";
    viewer.gameObject().Destroy();
    // The viewer's entry is checked after a frame has run, once the destruction has been carried
    // out.
    client.engine.Frame(0);
    EXPECT_EQ(ImageDisplayer::instace.of(client.engine), nullptr);
}

// One viewer goes through four paths: an empty link, an HTTP error, a body that is no picture, and
// a good picture.
TEST_F(ImageDisplayerFixture, ShowsTheAnswerOfEachKindAfterHalfASecond) {
    struct Case {
        std::string path;
        std::string texture;  // empty: the picture's own key
        bool lastfail;
        std::vector<std::string> logs;
    } cases[] = {
        {"", "before", false, {"igot:", "Link kosong."}},
        {"broken.png", quiz::kErrorPicture, true, {"igot:broken.png", "Error downloading image: ", "/broken.png"}},
        {"text.png", quiz::kErrorPicture, true, {"igot:text.png", "Failed to create texture from downloaded image."}},
        {"narrow.png", "", false, {"igot:narrow.png"}},
    };
    for (const auto& c : cases) {
        // A marker no download produces. The empty link must leave it in place, and the other
        // paths must replace it, though not before the wait is over.
        viewer.myimage->texture = "before";
        viewer.lastfail = !c.lastfail;  // each download starts by clearing it
        Log::Capture log;
        const int requestsBefore = client.bucket.server.requests();
        viewer.ShowImage(c.path, "Gambar Pada Opsi b");
        EXPECT_TRUE(viewer.myPanel->activeSelf());
        EXPECT_EQ(viewer.myText->text, "Gambar Pada Opsi b");
        EXPECT_EQ(viewer.tempUrl, c.path);
        EXPECT_TRUE(log.contains("is active:True")) << c.path;
        // 0.45 s and then 0.1 s put the two checks on either side of the 0.5 s limit.
        client.engine.Advance(0.45);
        EXPECT_EQ(shown(), "before") << c.path << ": nothing before 0.5 s";
        EXPECT_FALSE(log.contains("igot:")) << c.path;
        client.engine.Advance(0.1);
        ASSERT_TRUE(client.waitIdle());
        EXPECT_EQ(shown(), c.texture.empty() ? client.keyOf(c.path) : c.texture) << c.path;
        EXPECT_EQ(viewer.lastfail, c.lastfail) << c.path;
        EXPECT_EQ(view.retry->interactable, c.lastfail) << c.path;
        for (const auto& line : c.logs) EXPECT_TRUE(log.contains(line)) << c.path << " should log " << line;
        // text.png arrives with status 200 and fails in decoding, broken.png fails with status
        // 500. Each must log its own message and not the other's.
        EXPECT_EQ(log.contains("Failed to create texture"), c.path == "text.png") << c.path;
        EXPECT_EQ(log.contains("Error downloading image"), c.path == "broken.png") << c.path;
        // An empty link is settled without a request; the others cost exactly one, so a failure is
        // not retried by itself.
        EXPECT_EQ(client.bucket.server.requests() - requestsBefore, c.path.empty() ? 0 : 1) << c.path;
    }
}

TEST_F(ImageDisplayerFixture, ShowsTheLoadingPictureUntilTheAnswerArrives) {
    viewer.ShowImage("slow.png", "Gambar Pada Opsi e");
    client.engine.Advance(0.5);
    // The request has reached the server but its answer is held there, so what is checked next is
    // the state in the middle of a download.
    ASSERT_TRUE(pumpUntil(client.engine, [&] { return fetched("slow.png") == 1; }));
    client.engine.Advance(0.5);
    EXPECT_EQ(shown(), quiz::kLoadingPicture);
    EXPECT_TRUE(viewer.downloading());
    EXPECT_FALSE(view.retry->interactable);
    // Has to come before waitIdle, which waits until no request is in flight and could not succeed
    // while this one is held.
    client.bucket.letSlowGo();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(shown(), client.keyOf("slow.png"));
    EXPECT_FALSE(viewer.downloading());
}

TEST_F(ImageDisplayerFixture, APictureKeepsItsSizeOrShrinksInItsShapeToTheRoom) {
    // Copied before the first picture, because showing one changes this same rect. Later cases
    // also prove that the viewer keeps the original room: after the flat wide.png, tall.png still
    // reaches the full room.h.
    const ui::RectBox room = viewer.myimage->rect;
    // wide.png must be wider than the room, or the shrinking case would test nothing. In a room
    // 600 wide its 1200 x 90 would become 600 x 45.
    ASSERT_LT(room.w, 1200);
    struct Case {
        std::string path;
        float width, height;
    } cases[] = {
        {"narrow.png", 300, 120},                               // 300 x 120 fits
        {"wide.png", room.w, 90 * room.w / 1200},               // 1200 x 90: as wide as the room
        {"tall.png", 400 * room.h / 600, room.h},               // 400 x 600: as tall as the room
        {"broken.png", ImageDisplayer::kPlaceholderSize, ImageDisplayer::kPlaceholderSize},
    };
    for (const auto& c : cases) {
        viewer.ShowImage(c.path, c.path);
        client.engine.Advance(0.5);
        ASSERT_TRUE(client.waitIdle());
        EXPECT_FLOAT_EQ(viewer.myimage->rect.w, c.width) << c.path;
        EXPECT_FLOAT_EQ(viewer.myimage->rect.h, c.height) << c.path;
    }
}

TEST_F(ImageDisplayerFixture, RetriesOnlyAfterAFailure) {
    viewer.ShowImage("flaky.png", "Gambar Pada Opsi a");
    client.engine.Advance(0.5);
    ASSERT_TRUE(client.waitIdle());
    ASSERT_TRUE(viewer.lastfail);
    ASSERT_EQ(fetched("flaky.png"), 1);

    // Mended before the press, so the second request to the same path gets a picture instead of
    // the 503.
    client.bucket.flakyWorks = true;
    // No Advance follows the press: the request has to be in flight already, or waitIdle would
    // have nothing to wait for.
    ASSERT_TRUE(view.retry->Click());
    EXPECT_FALSE(view.retry->interactable) << "not pressable while the retry downloads";
    EXPECT_EQ(shown(), quiz::kLoadingPicture);
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(fetched("flaky.png"), 2);
    EXPECT_FALSE(viewer.lastfail);
    EXPECT_EQ(shown(), client.keyOf("flaky.png"));

    viewer.RetyDownload();  // nothing failed: nothing to do
    // A full second lets an unwanted request, even one delayed by the usual wait, show up in the
    // count.
    client.engine.Advance(1);
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(fetched("flaky.png"), 2);
}

TEST_F(ImageDisplayerFixture, TheNewestRequestWins) {
    // Asked again within the wait: only the second path is fetched.
    viewer.ShowImage("wide.png", "Gambar Pada Opsi a");
    // The first wait would end at 0.5 s and the second ends at 0.8 s. The clock reaches 0.8 s
    // below, so a count of zero for wide.png means its wait was dropped, not that it is still
    // running.
    client.engine.Advance(0.3);
    viewer.ShowImage("narrow.png", "Gambar Pada Opsi b");
    client.engine.Advance(0.5);
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(fetched("wide.png"), 0);
    EXPECT_EQ(shown(), client.keyOf("narrow.png"));

    // The older answer arrives after the newer one: the newer stays.
    viewer.ShowImage("slow.png", "Gambar Pada Opsi c");
    client.engine.Advance(0.5);
    ASSERT_TRUE(pumpUntil(client.engine, [&] { return fetched("slow.png") == 1; }));
    viewer.ShowImage("text.png", "Gambar Pada Opsi d");
    client.engine.Advance(0.5);
    // Waits for the error picture instead of for idleness, since slow.png is still held and in
    // flight.
    ASSERT_TRUE(pumpUntil(client.engine, [&] { return shown() == quiz::kErrorPicture; }));
    // Now the older request succeeds with a real picture. It must neither replace the newer error
    // picture nor clear lastfail, or the retry would be lost for the path on show.
    client.bucket.letSlowGo();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(shown(), quiz::kErrorPicture);
    EXPECT_TRUE(viewer.lastfail);
    EXPECT_EQ(viewer.myText->text, "Gambar Pada Opsi d");
}

}  // namespace
}  // namespace kampus::test
