// Banner boards against a fake banner service: shown only for the exact "Online", hidden on any
// other answer or failure, the picture downloaded onto the board, and what using the board opens.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/http/HttpClient.h"
#include "platform/log/Log.h"
#include "platform/render/PixelImage.h"
#include "platform/render/TextureCache.h"
#include "scenes/prefabs/FrameDetailPanelPrefab.h"
#include "tests/frames/FrameScene.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/Pump.h"
#include "world/DynamicBanner.h"
#include "world/DynamicBannerHelper.h"

namespace kampus::test {
namespace {

// Puts a banner board in front of a fake service that answers the status request and serves a
// small generated picture. A test calls serve() to fix the answers and then start(), which creates
// the board, checks that it begins hidden and pumps the engine until no request is in flight; only
// then are visibility, texture, log and request counts settled. The last two tests skip the
// service and check values that are computed without any request.
std::string pngBytes(const TempDir& dir) {
    render::PixelImage image;
    image.width = 4;
    image.height = 2;
    // Four bytes for each of the 4 * 2 pixels, 32 in all; the width of 4 is how a test later
    // recognises the picture.
    image.rgba.assign(4 * 2 * 4, 200);
    const std::string path = (dir / "banner.png").string();
    EXPECT_TRUE(render::writePng(path, image));
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string statusJson(const std::string& status, const std::string& link = "https://kampus.example/acara",
                       const std::string& orientation = "Landscape") {
    // The values are pasted in without escaping, so they must not contain quotes or backslashes.
    return R"({"status":")" + status + R"(","linkurl":")" + link + R"(","orientation":")" + orientation + R"("})";
}

// Holds plain pointers to objects that the scene's engine owns, so a board is usable only while
// its scene lives.
struct BannerBoard {
    BannerBoard(FrameScene& scene, const std::string& baseUrl, const std::string& id = "1") {
        GameObject& o = scene.engine.CreateObject("Banner" + id);
        banner = &o.AddComponent<DynamicBanner>();
        banner->id = id;
        banner->bannerBaseUrl = baseUrl;
        display = &o.AddChild("Display");
        banner->meshRenderer = &display->AddComponent<MeshRenderer>();
        // A marker that stays in place unless a downloaded picture replaces it.
        banner->meshRenderer->texture = "before";
        helper = &o.AddComponent<DynamicBannerHelper>();
        banner->dynamicBannerHelper = helper;
    }
    DynamicBanner* banner = nullptr;
    DynamicBannerHelper* helper = nullptr;
    GameObject* display = nullptr;
};

class Banner : public ::testing::Test {
protected:
    // Serves the status answer and banner 1's picture; `picture` false answers the picture with 404.
    void serve(FakeReply status, bool picture = true) {
        const std::string png = pngBytes(scene.dir);
        // The handlers run after serve() has returned, so they hold copies of the answer and the
        // picture. Assigning a new server drops the previous one, which lets a test call serve()
        // once per case.
        server = std::make_unique<FakeHttpServer>(std::map<std::string, FakeRoute>{
            {"getstatus.php",
             [this, status](const FakeForm& form) {
                 // "(none)" tells a request without an id from one with an empty id.
                 postedId = form.count("id") ? form.at("id") : "(none)";
                 return status;
             }},
            {"banner1.png", [png, picture](const FakeForm&) { return picture ? FakeReply{200, png} : FakeReply{404, ""}; }},
        });
    }
    // The returned reference holds until the next start(), which replaces the board.
    BannerBoard& start() {
        board = std::make_unique<BannerBoard>(scene, server->root());
        scene.frame();
        EXPECT_FALSE(board->display->activeSelf()) << "hidden until the service answers";
        // Waiting for the in-flight count covers the status request as well as the picture
        // request, without knowing whether a picture is asked for at all.
        EXPECT_TRUE(pumpUntil(scene.engine, [&] { return scene.engine.service<HttpClient>().inFlight() == 0; }));
        scene.frame();
        return *board;
    }

    // Declared before the scene, so it captures from before the scene is built until after it is
    // gone.
    Log::Capture log;
    FrameScene scene;
    std::unique_ptr<FakeHttpServer> server;
    std::unique_ptr<BannerBoard> board;
    std::string postedId;  // written on the server's thread, read after the answer arrived
};

TEST_F(Banner, OnlineShowsTheBoardAndPutsThePictureOnIt) {
    serve({200, statusJson("Online")});
    BannerBoard& b = start();
    EXPECT_TRUE(log.contains("satatata"));
    EXPECT_EQ(postedId, "1");
    EXPECT_TRUE(b.display->activeSelf());
    EXPECT_EQ(server->requests("banner1.png"), 1);
    // The texture field holds a key into the TextureCache, not the pixels, so the picture itself
    // has to be looked up there.
    const std::string& key = b.banner->meshRenderer->texture;
    ASSERT_NE(key, "before");
    const render::PixelImage* shown = scene.engine.service<render::TextureCache>().find(key);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width, 4);
    // BannerBoard sets only the link from banner to helper; the one back is filled in while the
    // board runs.
    EXPECT_EQ(b.helper->banner, b.banner);
    EXPECT_EQ(b.helper->bannerWebData.linkurl, "https://kampus.example/acara");
}

TEST_F(Banner, AnyOtherStatusKeepsTheBoardHidden) {
    // A different case, another word, an empty string and a trailing space: each must fail an
    // exact comparison with "Online".
    for (const char* status : {"online", "Offline", "", "Online "}) {
        serve({200, statusJson(status)});
        BannerBoard& b = start();
        EXPECT_FALSE(b.display->activeSelf()) << '"' << status << '"';
        EXPECT_EQ(server->requests("banner1.png"), 0) << status;
        EXPECT_TRUE(log.contains("ofline")) << status;
        // The capture spans the whole test, so without clearing it a line from one case would
        // satisfy the next.
        log.clear();
    }
}

TEST_F(Banner, AFailingServiceKeepsTheBoardHiddenAndIsLogged) {
    // A server error, a body that is not JSON, and valid JSON whose status is a number instead of
    // a string.
    for (const FakeReply& reply : {FakeReply{500, "boom"}, FakeReply{200, "not json"}, FakeReply{200, R"({"status":5})"}}) {
        serve(reply);
        BannerBoard& b = start();
        EXPECT_FALSE(b.display->activeSelf()) << reply.body;
        EXPECT_TRUE(log.contains("Error: ")) << reply.body;
        // A failure must not be logged as if the service had answered that the banner is offline.
        EXPECT_FALSE(log.contains("ofline")) << reply.body;
        log.clear();
    }
}

TEST_F(Banner, AMissingPictureLeavesTheBoardShownWithItsOldSurface) {
    serve({200, statusJson("Online")}, /*picture=*/false);
    BannerBoard& b = start();
    EXPECT_TRUE(b.display->activeSelf());
    // The status answer alone decides whether the board shows; the 404 for the picture costs it
    // only the new texture.
    EXPECT_EQ(b.banner->meshRenderer->texture, "before");
    EXPECT_TRUE(log.contains("Gagal mengunduh gambar: "));
}

TEST_F(Banner, UsingTheBoardOpensItsPictureWithItsLink) {
    // The panel is created before the board is used, so it is already there when OpenBannerImage
    // needs it.
    const scenes::FrameDetailPanelView panel = scenes::FrameDetailPanelPrefab(*scene.canvas);
    serve({200, statusJson("Online")});
    BannerBoard& b = start();
    b.helper->OpenBannerImage();
    EXPECT_TRUE(panel.manager->isOpen);
    EXPECT_EQ(panel.manager->curentLink, "https://kampus.example/acara");
    EXPECT_TRUE(panel.link->gameObject().activeSelf());
    // Both hold the same cache key, so the panel shows the picture that is already on the board.
    EXPECT_EQ(panel.manager->selectedImage->texture, b.banner->meshRenderer->texture);
    EXPECT_TRUE(panel.manager->plainVariants[0].root->activeSelf()) << "Landscape";
}

TEST_F(Banner, AnEmptyLinkOpensThePanelWithoutTheLinkButton) {
    const scenes::FrameDetailPanelView panel = scenes::FrameDetailPanelPrefab(*scene.canvas);
    // An empty link hides only the link button; the panel still opens.
    serve({200, statusJson("Online", "")});
    start().helper->OpenBannerImage();
    EXPECT_TRUE(panel.manager->isOpen);
    EXPECT_FALSE(panel.link->gameObject().activeSelf());
}

TEST(BannerOrientation, OnlyTheExactLandscapeIsWide) {
    FrameScene scene;
    // This address is never contacted, because the test runs no frame after creating the board.
    BannerBoard b(scene, "http://127.0.0.1:1/");
    const std::pair<const char*, ImageOrientation> cases[] = {{"Landscape", ImageOrientation::landscape},
                                                              {"landscape", ImageOrientation::portait},
                                                              {"", ImageOrientation::portait},
                                                              {"Portrait", ImageOrientation::portait}};
    for (const auto& [orientation, expected] : cases) {
        // Set by hand in place of a service answer; Info() works out the orientation from it on
        // each call, so one board serves all the cases.
        b.helper->bannerWebData.orientation = orientation;
        EXPECT_EQ(b.helper->Info().image_orientation, expected) << '"' << orientation << '"';
    }
}

TEST(BannerAddress, PictureAndStatusLiveUnderTheBannerBase) {
    FrameScene scene;
    BannerBoard b(scene, "http://host.example/", "7");
    // The base brings its own trailing slash, and the id goes between "banner" and ".png": id 7
    // gives banner7.png.
    EXPECT_EQ(b.banner->pictureUrl(), "http://host.example/an/images/banner7.png");
}

}  // namespace
}  // namespace kampus::test
