// Which player object a world builds: the settings file's player_controller picks the owner-driven
// controller (the default) or the predicted one, the same on servers and clients.
#include <gtest/gtest.h>

#include <fstream>

#include "core/Settings.h"
#include "platform/net/NetworkTransform.h"
#include "platform/physics/CharacterController.h"
#include "player/CharacterControllerServerAuthorative.h"
#include "scenes/WorldNetworking.h"
#include "tests/support/TempDir.h"

namespace kampus::test {
namespace {

struct ControllerCase {
    const char* name;
    const char* settings;  // the settings file
    bool predicted;
};

class PlayerControllerSetting : public ::testing::TestWithParam<ControllerCase> {
protected:
    // Settings are shared by the whole process, so each case drops its file afterwards, even when
    // a check failed. This body runs before the member `dir` is destroyed.
    ~PlayerControllerSetting() override { Settings::reload(""); }
    TempDir dir;
};

TEST_P(PlayerControllerSetting, PicksThePlayerObject) {
    const std::string path = (dir / "kampus.json").string();
    // The temporary stream closes at the end of this statement, so the file is complete when
    // reload reads it.
    std::ofstream(path) << GetParam().settings;
    Settings::reload(path);
    Engine engine(testConfig(dir));
    GameObject& player = scenes::ChoosePlayerPrefab(PlayerBodies::Bare)(engine);
    // Compared both ways: the owner-driven cases must also lack the predicted controller.
    EXPECT_EQ(player.GetComponent<CharacterControllerServerAuthorative>() != nullptr, GetParam().predicted);
    if (GetParam().predicted) {
        EXPECT_NE(player.GetComponent<CharacterController>(), nullptr);
        EXPECT_EQ(player.GetComponent<net::NetworkTransform>()->authority, net::TransformAuthority::Server);
    }
}

// A missing key and an unknown value such as "fast" both expect the owner-driven object, just as
// "owner" does. The case names become test name suffixes, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Values, PlayerControllerSetting,
                         ::testing::Values(ControllerCase{"absent", "{}", false},
                                           ControllerCase{"owner", R"({"player_controller": "owner"})", false},
                                           ControllerCase{"predicted", R"({"player_controller": "predicted"})", true},
                                           ControllerCase{"unknown", R"({"player_controller": "fast"})", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kampus::test
