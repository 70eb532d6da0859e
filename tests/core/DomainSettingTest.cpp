/*
 * Checks how service addresses are put together from built-in defaults, a settings file and
 * environment variables, with the environment taking precedence over the file. Settings and
 * environment are shared by the whole process, so each test loads what it needs and the teardown
 * removes the variables and reloads with an empty path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/DomainSetting.h"
#include "core/Settings.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

class DomainSettingTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const char* v : {"KAMPUS_API_ROOT", "KAMPUS_BUCKET_ROOT", "KAMPUS_WEB_ROOT"}) unsetenv(v);
        Settings::reload("");
    }
    test::TempDir dir;
};

TEST_F(DomainSettingTest, DefaultsPointAtALocalApi) {
    Settings::reload("");
    const auto d = DomainSetting::fromSettings();
    EXPECT_EQ(d.ApiBase, "http://127.0.0.1:8080/play/api/");
    EXPECT_EQ(d.BucketBase, "http://127.0.0.1:8080/merapin/");
    EXPECT_EQ(d.TokenUrl, "token.php");
    EXPECT_EQ(d.CreateClassRoomUrl, "createruangkelas.php");
    EXPECT_EQ(d.DeleteClassRoomUrl, "deleteruangkelas.php");
    EXPECT_EQ(d.GetMyClassRoomInfoUrl, "getmyruangkelasinfo.php");
    EXPECT_EQ(d.GetClassRoomInfoUrl, "getruangkelasinfo.php");
    const auto roots = HostRoots::fromSettings();
    EXPECT_EQ(serverDirectoryBase(roots), "http://127.0.0.1:8080/play/apimerapin/");
    EXPECT_EQ(uploadsBase(roots), "http://127.0.0.1:8080/uploads/materi/");
}

TEST_F(DomainSettingTest, FileAndEnvironmentOverrideAndRootsFollowTheApi) {
    const auto path = (dir / "kampus.json").string();
    // The file names no bucket root, so that address has to be derived from the API root.
    std::ofstream(path) << R"({"api_root":"https://api.kampus.example","create_class_room_url":"createroom.php"})";
    Settings::reload(path);
    auto d = DomainSetting::fromSettings();
    EXPECT_EQ(d.ApiBase, "https://api.kampus.example/play/api/") << "a missing slash is added";
    EXPECT_EQ(d.BucketBase, "https://api.kampus.example/merapin/") << "bucket follows the API root";
    EXPECT_EQ(d.CreateClassRoomUrl, "createroom.php");
    // The file stays loaded and there is no reload, so fromSettings has to consult the environment
    // on each call for these values to show.
    setenv("KAMPUS_API_ROOT", "http://api.internal.example:9000/", 1);
    setenv("KAMPUS_BUCKET_ROOT", "https://bucket.example/", 1);
    d = DomainSetting::fromSettings();
    EXPECT_EQ(d.ApiBase, "http://api.internal.example:9000/play/api/");
    EXPECT_EQ(d.BucketBase, "https://bucket.example/merapin/");
    // The web root is set neither in the file nor in the environment, so it follows the API root,
    // here the one from the environment.
    EXPECT_EQ(webPageBase(HostRoots::fromSettings()), "http://api.internal.example:9000/");
}

}  // namespace
}  // namespace kampus
