// Running one of the puppeteer scripts of this folder against a kampus-api: where chromium is, and
// the script run from the install folder of puppeteer-core, its output checked for "browser: ok".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"

namespace kampus::test {

// Debian's chromium (or $KAMPUS_CHROMIUM); empty when there is none.
inline std::string chromium() {
    if (const char* given = std::getenv("KAMPUS_CHROMIUM")) return given;
    for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
        if (std::filesystem::exists(path)) return path;
    }
    return "";
}

// Runs `script` (a file name of this folder) with `env` and expects it to finish with "browser: ok".
inline void runBrowserScript(const std::string& script, const std::vector<std::string>& env) {
    namespace fs = std::filesystem;
    const fs::path node = KAMPUS_BROWSER_NODE;
    ASSERT_TRUE(fs::exists(KAMPUS_NODE_BINARY)) << "node is not installed (scripts/setup installs it)";
    ASSERT_TRUE(fs::exists(node / "node_modules/puppeteer-core"))
        << "puppeteer-core is missing in " << node << ": the browser_npm_ci test installs it";
    // The script runs from the install folder, where its import of puppeteer-core resolves; the
    // module every script shares goes with it.
    for (const char* file : {script.c_str(), "browser-session.mjs"})
        fs::copy_file(fs::path(KAMPUS_BROWSER_SCRIPTS) / file, node / file, fs::copy_options::overwrite_existing);
    const fs::path installed = node / script;
    ChildProcess run({KAMPUS_NODE_BINARY, installed.string()}, env);
    const bool done = run.waitFor("browser: ok", 90) || run.waitFor("browser: FAILED", 1);
    const int code = run.finish();
    EXPECT_TRUE(done) << run.output();
    EXPECT_EQ(code, 0) << run.output();
    EXPECT_NE(run.output().find("browser: ok"), std::string::npos) << run.output();
}

}  // namespace kampus::test
