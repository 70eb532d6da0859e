// The class room's board in a real window once the lecturer's material arrived: the page stands the
// right way round (its red box top left). With KAMPUS_SCREENSHOT_DIR set, the picture is written
// there as class-room-board.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "classroom/WhiteboardManager.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Window.h"
#include "protocol/ClassRoom.h"
#include "tests/net-game/GameWorld.h"
#include "tests/pdf/PdfFixtures.h"

namespace kampus::test {
namespace {

constexpr const char* kToken = "token-dosen";
constexpr const char* kStoredName = "materi-papan.pdf";

std::string pdfBytes() {
    const auto bytes = pdf::test::markedDocument(3);
    return {bytes.begin(), bytes.end()};
}

bool reddish(const render::PixelImage& frame, int x, int y) {
    const auto p = frame.at(x, y);
    return p.r > 80 && p.g * 3 < p.r && p.b * 3 < p.r;
}

TEST(ClassRoomBoardScreenshot, TheBoardShowsThePageTheLecturerUploaded) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the screenshot tests run under xvfb-run";
    FakeApiWorld world({{"getuserrole.php",
                         [](const FakeForm&) { return FakeReply{200, R"({"result":"success","role":"Dosen"})"}; }},
                        {protocol::kUploadMateriUrl,
                         [](const FakeForm&) {
                             return FakeReply{200, R"({"result":"success","message":")" + std::string(kStoredName) + R"("})"};
                         }},
                        {kStoredName, [pdf = pdfBytes()](const FakeForm&) { return FakeReply{200, pdf}; }}},
                       "RuangKelas");
    GameClient lecturer;
    lecturer.asAccount({"dosen@kampus.test", "Bu Dosen", "Dosen", kToken});
    WindowOptions options;
    options.width = 1280;
    options.height = 720;
    auto window = render::Window::open(lecturer.engine(), options);
    ASSERT_TRUE(window);
    ASSERT_TRUE(world.joinAll({&lecturer}));
    const auto engines = world.enginesOf({&lecturer});
    ASSERT_TRUE(stepUntil(engines, [&] { return lecturer.own() && lecturer.own()->_playerRoleClient == "Dosen"; },
                          kPatience));

    TempDir dir;
    const std::string path = (dir / "kuliah.pdf").string();
    std::ofstream(path, std::ios::binary) << pdfBytes();
    auto& board = *lecturer.engine().FindObjectOfType<WhiteboardManager>(true);
    board.selectedFilePath = path;
    board.UploadToServer();
    ASSERT_TRUE(stepUntil(engines, [&] { return !board.tex.empty(); }, kPatience));

    // A camera of the picture's own, straight in front of the board, which fills the frame's middle.
    GameObject& eye = lecturer.engine().CreateObject("ShotCamera");
    auto& camera = eye.AddComponent<Camera>();
    camera.depth = 100;
    const GameObject& surface = board.papanRenderer->gameObject();
    const Vec3 centre = surface.position();
    eye.localPosition = centre + surface.rotation() * Vec3{0, 0, -6};  // a quad's face looks along -z
    eye.localRotation = Quat::lookRotation(centre - eye.localPosition);
    stepFor(engines, 0.2);
    const render::PixelImage frame = window->captureFrame();
    ASSERT_EQ(frame.width, 1280);
    if (const char* shots = std::getenv("KAMPUS_SCREENSHOT_DIR")) {
        EXPECT_TRUE(render::writePng(std::string(shots) + "/class-room-board.png", frame));
    }

    // The page's red box is on the left half, above the middle, and nowhere else.
    int leftTop = 0, elsewhere = 0;
    for (int y = 0; y < frame.height; y += 4)
        for (int x = 0; x < frame.width; x += 4)
            if (reddish(frame, x, y)) ++(x < frame.width / 2 && y < frame.height / 2 ? leftTop : elsewhere);
    EXPECT_GT(leftTop, 100);
    EXPECT_LT(elsewhere, leftTop / 20);
}

}  // namespace
}  // namespace kampus::test
