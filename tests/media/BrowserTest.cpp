/*
 * Checks which addresses Browser agrees to open and how an accepted one reaches the system's
 * opener. Refused strings must return false, leave a log line and start no process. For the
 * accepted one, a script named xdg-open is put first on the PATH; it writes its arguments to a
 * file, which is read back once no opener is running. The Android launch is checked only for its
 * log line on the desktop.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/media/Browser.h"
#include "tests/support/Pump.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

TEST(BrowserTest, RefusesEverythingButWebAddresses) {
    test::TempDir dir;
    Engine engine(test::testConfig(dir));
    // Among them are a scheme without a host, strings an opener could take for options, and
    // addresses broken by a space or a newline.
    for (const char* address : {"", "http://", "file:///etc/passwd", "--help", "-x http://a.test",
                                "javascript:alert(1)", "https://a.test/a b", "https://a.test/\nb", "ftp://a.test"}) {
        Log::Capture log;
        EXPECT_FALSE(Browser::OpenURL(address)) << address;
        EXPECT_TRUE(log.contains("Not opening")) << address;
    }
    EXPECT_EQ(Browser::openersRunning(engine), 0u);
    EXPECT_TRUE(isWebAddress("HTTPS://kampus.test/progressmaterikelas.html?id=3"));
}

// A fake xdg-open first on the PATH records how it was started.
class BrowserLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto script = bin / "xdg-open";
        // The script writes the argument count first, then each argument on its own line.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (dir / "args").string() << "\"\n";
        ::chmod(script.c_str(), 0755);
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", oldPath.c_str(), 1); }

    std::string recordedArguments() const {
        std::ifstream in(dir / "args");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    test::TempDir dir;
    // Uses dir, which must therefore stay declared above it.
    std::filesystem::path bin = [this] {
        std::filesystem::create_directories(dir / "bin");
        return dir / "bin";
    }();
    std::string oldPath;
    Engine engine{test::testConfig(dir)};
};

TEST_F(BrowserLaunchTest, TheAddressIsTheOpenersOneArgumentAndNeverShellText) {
    // A shell reading this would create the file pwned; ${IFS} stands in for the space that
    // OpenURL refuses.
    const std::string address = "https://kampus.test/a?b=1&c=$(touch${IFS}" + (dir / "pwned").string() + ");x`id`|y'z\"";
    ASSERT_TRUE(Browser::OpenURL(address));
    // The opener runs as its own process, so the file is complete only after it has ended.
    ASSERT_TRUE(test::pumpUntil(engine, [&] { return Browser::openersRunning(engine) == 0; }));
    EXPECT_EQ(recordedArguments(), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST(AndroidAppLaunchTest, TheDesktopOnlyLogsTheRequest) {
    Log::Capture log;
    EXPECT_EQ(Browser::LaunchAndroidApp("com.example.app"), "");
    EXPECT_TRUE(log.contains("not launching com.example.app"));
}

}  // namespace
}  // namespace kampus
