// A demo student's way into the demo class in a real window: the class list from the action bar's
// "Kelas" button, the join, the subjects with their progress, a module's detail and its PDF. With
// KAMPUS_SCREENSHOT_DIR set, each step is written there: class-list.png, subjects.png, module.png
// (the subject's modules) and pdf-viewer.png (docs/ has them).
#include <gtest/gtest.h>

#include <httplib.h>

#include <cstdlib>
#include <iterator>
#include <nlohmann/json.hpp>

#include "lms/KelasManager.h"
#include "lms/PDFMateriDisplayer.h"
#include "platform/http/HttpClient.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Window.h"
#include "scenes/SceneBuilders.h"
#include "tests/net-game/GameWorld.h"
#include "tests/net-game/ServerPort.h"

namespace kampus::test {
namespace {

constexpr const char* kDemoPassword = "sandi-demo-layar";

// The demo student's login and the answers that fill the session, as the login screen stores them.
Account demoStudent(const ApiProcess& api, std::string& userId) {
    // Two requests are needed: token.php yields only the token used here, and getuserinfo.php then
    // exchanges it for the full name and id.
    httplib::Client http("127.0.0.1", api.port());
    auto token = http.Post("/play/api/token.php", httplib::Params{{"email", "murid1@demo.kampus.test"},
                                                                  {"password", kDemoPassword}});
    // ASSERT_ macros need a void function, so failures here throw instead, and gtest reports the
    // exception as a failed test.
    if (!token || token->status != 200) throw std::runtime_error("the demo student could not log in");
    Account a{"murid1@demo.kampus.test", "", "Murid", nlohmann::json::parse(token->body).value("token", "")};
    auto info = http.Post("/play/api/getuserinfo.php", httplib::Params{{"token", a.token}});
    if (!info || info->status != 200) throw std::runtime_error("no information on the demo student");
    const auto json = nlohmann::json::parse(info->body);
    a.fullname = json.value("nama_lengkap", "");
    userId = json.value("id", "");
    return a;
}

// Returns the first button whose label matches exactly, or null, so callers check the result
// before clicking.
ui::Button* buttonLabelled(Engine& engine, const std::string& label) {
    for (auto* b : engine.FindObjectsOfType<ui::Button>(false))
        if (b->label == label) return b;
    return nullptr;
}

// Each step clicks something the previous one brought up, so the clicks and waits are ASSERTs that
// end the test at the first break, while most checks on the state reached are EXPECTs that let the
// later screens still be tried.
TEST(ClassScreensScreenshot, ADemoStudentJoinsTheDemoClassAndReadsItsMaterial) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the screenshot tests run under xvfb-run";
    registerNetGameScenes();
    SceneRegistry::add("Buanamain", scenes::BuildBuanamain);
    TempDir dir;
    // Picked before either server starts, because the servers file and the SceneServer must name
    // the same port.
    const int port = freeServerPort();
    ::setenv("KAMPUS_DEMO_PASSWORD", kDemoPassword, 1);
    // The password is in the environment only while GameApi is constructed; demoStudent logs in
    // with the same constant.
    GameApi api({"--password-cost", "minimal", "--demo", "--servers", writeServersFile(dir, "Buanamain", {port})});
    ::unsetenv("KAMPUS_DEMO_PASSWORD");
    SceneServer server("Buanamain", port);
    std::string userId;
    const Account student = demoStudent(api, userId);
    ASSERT_FALSE(userId.empty());

    ASSERT_TRUE(std::filesystem::exists(api.data().path() / "bucket" / "materi" / "demo-pengantar.pdf"));

    GameClient viewer;
    viewer.asAccount(student);
    // The account built above has no id field, so the id is stored separately, before the scene is
    // entered.
    viewer.engine().prefs().SetString("id", userId);
    WindowOptions options;
    options.width = 1280;
    options.height = 720;
    auto window = render::Window::open(viewer.engine(), options);
    ASSERT_TRUE(window);
    const std::vector<Engine*> engines{&server.engine(), &viewer.engine()};
    viewer.enter("Buanamain");
    ASSERT_TRUE(stepUntil(engines, [&] { return viewer.own() && viewer.shownPlayerCount() == "1"; }, kPatience));
    stepFor(engines, 2.0);  // the spawn transfer is over

    Engine& client = viewer.engine();
    KelasManager* kelas = KelasManager::instance.of(client);
    ASSERT_NE(kelas, nullptr);
    // Advances both engines in steps of 1/30 s, the server first. The viewer is driven through its
    // window, and each engine gets a short wait for network traffic after its step.
    auto frames = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 30) {
            server.engine().Frame(1.0 / 30);
            server.engine().WaitForIo(1);
            window->frame(1.0 / 30);
            client.WaitForIo(1);
        }
    };
    // Tests the condition before each slice of about 0.1 s, up to kPatience simulated seconds. The
    // last call to done() lets a success in the final slice count, so the condition must stay true
    // once met.
    auto framesUntil = [&](const std::function<bool()>& done) {
        for (double t = 0; t < kPatience && !done(); t += 0.1) frames(0.1);
        return done();
    };
    // Combined with a filled list in the waits below, this holds back the picture until no HTTP
    // request is still running.
    auto idle = [&] { return client.service<HttpClient>().inFlight() == 0; };
    auto shoot = [&](const char* name) {
        if (const char* shots = std::getenv("KAMPUS_SCREENSHOT_DIR")) {
            EXPECT_TRUE(render::writePng(std::string(shots) + "/" + name, window->captureFrame()));
        }
    };

    ui::Button* open = buttonLabelled(client, "Kelas");
    ASSERT_NE(open, nullptr) << "the action bar has the class button";
    ASSERT_TRUE(open->Click());
    ASSERT_TRUE(framesUntil([&] { return !kelas->dropdownkelas->options.empty() && idle(); }));
    EXPECT_TRUE(kelas->joinPanel->activeSelf());
    EXPECT_TRUE(kelas->btnJoin->interactable);
    frames(0.3);
    shoot("class-list.png");

    ASSERT_TRUE(kelas->btnJoin->Click());
    // A fixed stretch of time rather than a polled condition; the position is read only after it.
    frames(4.5);
    // Height is left out, and the x and z offsets are added: 0.2 and 0.2 pass as 0.4, but 0.3 and
    // 0.3 fail as 0.6.
    const Vec3 at = viewer.own()->gameObject().position(), spot = kelas->PositionRk->position();
    EXPECT_LT(std::abs(at.x - spot.x) + std::abs(at.z - spot.z), 0.5f) << "the student stands at the class room spot";

    ui::Button* mapel = buttonLabelled(client, "Mapel");
    ASSERT_NE(mapel, nullptr);
    ASSERT_TRUE(mapel->Click());
    ASSERT_TRUE(framesUntil([&] { return !kelas->tempcardListMateri.empty() && idle(); }));
    frames(0.3);
    shoot("subjects.png");

    GameObject& subject = *kelas->tempcardListMateri.front();
    // Reaches the button by its place in the card, so reordering the card's children breaks this
    // step.
    ASSERT_TRUE(subject.child(2).GetComponent<ui::Button>()->Click());
    ASSERT_TRUE(framesUntil([&] { return !kelas->tempcardListModul.empty() && idle(); }));
    frames(0.3);
    shoot("module.png");
    // The module's own button comes first; the panel checked next holds the PDF button as its
    // second child.
    ASSERT_TRUE(kelas->tempcardListModul.front()->child(1).child(0).GetComponent<ui::Button>()->Click());
    frames(0.3);
    EXPECT_TRUE(kelas->buttonpanelmodul->child(1).activeSelf()) << "the first demo module has a PDF";

    PDFMateriDisplayer* pdf = client.FindObjectOfType<PDFMateriDisplayer>(true);
    ASSERT_NE(pdf, nullptr);
    ASSERT_TRUE(kelas->buttonpanelmodul->child(1).GetComponent<ui::Button>()->Click());
    // The placeholder shown while downloading does not end the wait, but the "no material" texture
    // would, which is why it is ruled out separately afterwards.
    ASSERT_TRUE(framesUntil([&] {
        return pdf->materiPanel->texture != pdf->downloadingTexture && !pdf->materiPanel->texture.empty();
    }));
    EXPECT_NE(pdf->materiPanel->texture, pdf->nomateritexture);
    EXPECT_EQ(pdf->MaxPage, 3);
    frames(0.3);
    shoot("pdf-viewer.png");
}

}  // namespace
}  // namespace kampus::test
