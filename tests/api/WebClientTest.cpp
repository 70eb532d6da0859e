// kampus-api serving the browser build at play/: the page, the files the browser needs with the types
// it insists on, revalidation, and nothing outside the folder or in place of the API's endpoints.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "api/ApiServer.h"
#include "api/http/WebClientRoutes.h"
#include "tests/api/ApiHarness.h"
#include "tests/support/TempDir.h"

namespace kampus::test {
namespace {

namespace fs = std::filesystem;

// Creates the missing folders first, since ofstream does not. Binary mode keeps the bytes as they
// are, and the stream closes at the end of the statement, so a server started next finds complete
// files.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The upper-case name shows that the extension is matched without regard to case; unknown and
// missing extensions get the generic binary type.
TEST(WebClientContentType, GivesTheBrowserTheTypesItNeeds) {
    const std::pair<const char*, const char*> cases[] = {
        {"index.html", "text/html; charset=utf-8"}, {"kampus.js", "text/javascript; charset=utf-8"},
        {"kampus.wasm", "application/wasm"},       {"KAMPUS.WASM", "application/wasm"},
        {"kampus.data", "application/octet-stream"}, {"noext", "application/octet-stream"}};
    for (const auto& [file, type] : cases) EXPECT_EQ(api::webClientContentType(file), type) << file;
}

class WebClientHttpTest : public ::testing::Test {
protected:
    // Writes the client folder and returns options pointing at it. It is static because it runs
    // while the members are being initialised, and the files must be there before the server
    // starts.
    static api::ApiOptions withClient(const fs::path& folder) {
        writeFile(folder / "index.html", "<!doctype html><title>kampus</title>");
        writeFile(folder / "kampus.js", "var Module;");
        // The length is given because the data begins with a NUL, at which a plain C string would
        // end.
        writeFile(folder / "kampus.wasm", std::string("\0asm\1\0\0\0", 8));
        // Lies beside the served folder, not in it, so the tests have a real file to reach for
        // with "..".
        writeFile(folder.parent_path() / "secret.txt", "no");
        api::ApiOptions options;
        options.webClientDir = folder.string();
        return options;
    }
    Answer get(const std::string& path, const httplib::Headers& headers = {}) {
        return api_.request("GET", path, "", "", headers);
    }

    // Must stay declared before the server: members are initialised in this order, and the
    // server's options need the folder's path.
    TempDir dir_;
    ApiHarness api_{Backend::Sqlite, withClient(dir_.path() / "play")};
};

TEST_F(WebClientHttpTest, ServesThePageAndTheModuleWithTheirTypes) {
    const auto page = get("play/");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.header("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(page.body, "<!doctype html><title>kampus</title>");
    EXPECT_EQ(get("play/index.html").body, page.body);

    const auto wasm = get("play/kampus.wasm");
    EXPECT_EQ(wasm.status, 200);
    EXPECT_EQ(wasm.header("Content-Type"), "application/wasm");
    EXPECT_EQ(wasm.body, std::string("\0asm\1\0\0\0", 8));
    EXPECT_EQ(get("play/kampus.js").header("Content-Type"), "text/javascript; charset=utf-8");
}

// Sends the ETag of the first answer back as a browser would. "no-cache" lets the browser keep the
// file but makes it ask each time, and 304 with an empty body is the cheap answer to that.
TEST_F(WebClientHttpTest, EveryLoadRevalidatesAndAnUnchangedFileIsNotSentAgain) {
    const auto first = get("play/kampus.wasm");
    EXPECT_EQ(first.header("Cache-Control"), "no-cache");
    const auto again = get("play/kampus.wasm", {{"If-None-Match", first.header("ETag")}});
    EXPECT_EQ(again.status, 304);
    EXPECT_TRUE(again.body.empty());
}

// Tries to leave the folder with plain dots and with percent-encoded ones, which decode to the
// same path. The file exists, so a 404 means that the path was refused, not that nothing was
// there.
TEST_F(WebClientHttpTest, NothingOutsideTheFolderAndTheApiStaysTheApi) {
    EXPECT_EQ(get("play/../secret.txt").status, 404);
    EXPECT_EQ(get("play/%2e%2e/secret.txt").status, 404);
    EXPECT_EQ(get("play/missing.js").status, 404);
    // An endpoint under play/api/ still answers as the API does, not as a file.
    const auto login = api_.post("play/api/token.php", {{"email", "nobody@example.com"}, {"password", "x"}});
    EXPECT_EQ(login.header("Content-Type").rfind("application/json", 0), 0u) << login.header("Content-Type");
    EXPECT_EQ(login.result(), "failed");
}

// The folder named here is never created, so the constructor has to throw.
TEST(WebClientFolder, AFolderWithoutThePageIsRefusedAtStart) {
    TempDir dir;
    api::ApiOptions options;
    options.dataDir = (dir.path() / "data").string();
    options.webClientDir = (dir.path() / "no-build").string();
    EXPECT_THROW(api::ApiServer server(options), std::runtime_error);
}

}  // namespace
}  // namespace kampus::test
