// The announcement page in Debian's chromium, headless, driven by puppeteer-core: a lecturer signs
// in, publishes with a picture chosen in the file field and without one, and sees both listed. This
// is the browser's own multipart body, not one a test wrote.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/browser/BrowserScript.h"
#include "tests/support/ApiProcess.h"
#include "tests/support/TempDir.h"

namespace kampus::test {
namespace {

namespace fs = std::filesystem;

TEST(InformasiPageBrowser, ALecturerPublishesWithAndWithoutAPicture) {
    const std::string browser = chromium();
    if (browser.empty()) GTEST_SKIP() << "chromium is not installed (scripts/setup installs it): browser test not run";

    ApiProcess api;
    ASSERT_EQ(api.runCommand({"user", "add", "--email", "dosen@kampus.test", "--password", "rahasia-dosen", "--username",
                              "dosen", "--fullname", "Dewi Lestari", "--role", "Dosen", "--password-cost", "minimal"}),
              0);
    TempDir files;
    const fs::path picture = fs::path(files.str()) / "poster kuliah.png";
    const std::vector<unsigned char> pixels(8 * 8 * 3, 120);
    ASSERT_NE(stbi_write_png(picture.c_str(), 8, 8, 3, pixels.data(), 8 * 3), 0);

    std::vector<std::string> env = {
        "KAMPUS_CHROMIUM=" + browser,
        "KAMPUS_PAGE=" + api.root() + "informasi.html",
        "KAMPUS_LOGIN=dosen@kampus.test",
        "KAMPUS_PASSWORD=rahasia-dosen",
        "KAMPUS_PICTURE=" + picture.string(),
    };
    if (const char* dir = std::getenv("KAMPUS_SCREENSHOT_DIR")) {
        env.push_back("KAMPUS_SCREENSHOT=" + (fs::path(dir) / "informasi-page.png").string());
    }
    runBrowserScript("informasi-page.mjs", env);
}

}  // namespace
}  // namespace kampus::test
