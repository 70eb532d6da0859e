// Where the checks of a visit run: the usage report in every world scene a client enters (never on
// a scene server, which has no player of its own), the update pop-up in the main menu.
#include <gtest/gtest.h>

#include "core/ProductionChecker.h"
#include "core/UpdateChecker.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "player/AnalitikPost.h"
#include "scenes/SceneBuilders.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

// Loads scenes by name through the scene registry into a fresh engine and looks for the components
// that carry out a visit's checks. Each world scene is a test parameter, a name with its builder,
// and is loaded once as a client and once as a headless scene server, so only the configuration
// can explain a different count. The main menu has a test of its own. A scene must be registered
// before it is loaded, and pending work is flushed before the search.
struct Scene {
    const char* name;
    void (*build)(Engine&);
};

class WorldVisitTest : public ::testing::TestWithParam<Scene> {};

TEST_P(WorldVisitTest, AClientReportsTheVisitAndAServerDoesNot) {
    const auto& scene = GetParam();
    // The registry is static, so one registration serves both engines made in the loop.
    SceneRegistry::add(scene.name, scene.build);
    for (const bool server : {false, true}) {
        SCOPED_TRACE(server ? "scene server" : "client");
        test::TempDir dir;
        EngineConfig config = test::testConfig(dir);
        if (server) {
            config.headless = true;
            config.commandLine = {"kampus", "-batchmode", "-scene", scene.name};
        }
        Engine engine{config};
        engine.scenes().LoadSceneNow(scene.name);
        engine.FlushPending();
        // Exactly one on a client: a second component fails the test just as a missing one does.
        EXPECT_EQ(engine.FindObjectsOfType<AnalitikPost>(true).size(), server ? 0u : 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldVisitTest,
                         ::testing::Values(Scene{"Buanamain", scenes::BuildBuanamain}, Scene{"Loby", scenes::BuildLoby},
                                           Scene{"Dalam Gedung", scenes::BuildDalamGedung},
                                           Scene{"TamblinStudio", scenes::BuildTamblinStudio},
                                           Scene{"RuangKelas", scenes::BuildRuangKelas}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest allows no spaces in the names of parameterised tests, so
                             // "Dalam Gedung" becomes "DalamGedung".
                             std::erase(name, ' ');
                             return name;
                         });

TEST(MenuVisitTest, TheMainMenuHoldsTheHiddenUpdatePopupWithItsButton) {
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    SceneRegistry::add("Menu Utama", scenes::BuildMenuUtama);
    engine.scenes().LoadSceneNow("Menu Utama");
    engine.FlushPending();
    const UpdateChecker* checker = engine.FindObjectOfType<UpdateChecker>(true);
    ASSERT_TRUE(checker);
    // Fatal on purpose, since the lines below dereference all three.
    ASSERT_TRUE(checker->updatePopup && checker->updateButton && checker->updateMessage);
    EXPECT_FALSE(checker->updatePopup->activeSelf()) << "hidden until a newer build is published";
    // Climbs from the button's parent until it meets the pop-up, at whatever depth. If the button
    // lies elsewhere the climb ends in null at the root and the check fails.
    const GameObject* above = checker->updateButton->gameObject().parent();
    while (above && above != checker->updatePopup) above = above->parent();
    EXPECT_TRUE(above) << "the button shows with the pop-up";
    EXPECT_FALSE(checker->updateMessage->text.empty());
    EXPECT_TRUE(engine.FindObjectOfType<ProductionChecker>(true));
    EXPECT_TRUE(engine.FindObjectsOfType<AnalitikPost>(true).empty()) << "the menu is no world visit";
}

}  // namespace
}  // namespace kampus
