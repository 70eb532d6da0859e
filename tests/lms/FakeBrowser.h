// A stand-in for the desktop's browser: an xdg-open first on the PATH that writes down every address
// it was asked to open, one a line, so a test sees what the system browser would have shown.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/media/Browser.h"
#include "tests/support/Pump.h"
#include "tests/support/TempDir.h"

namespace kampus::test {

class FakeBrowser {
public:
    FakeBrowser() {
        std::filesystem::create_directories(dir_ / "bin");
        const auto script = dir_ / "bin" / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << (dir_ / "opened").string() << "\"\n";
        ::chmod(script.c_str(), 0755);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        ::setenv("PATH", ((dir_ / "bin").string() + ":" + oldPath_).c_str(), 1);
    }
    ~FakeBrowser() { ::setenv("PATH", oldPath_.c_str(), 1); }
    FakeBrowser(const FakeBrowser&) = delete;
    FakeBrowser& operator=(const FakeBrowser&) = delete;

    // The addresses opened so far, once every opener of `engine` has exited.
    std::vector<std::string> opened(Engine& engine) const {
        pumpUntil(engine, [&] { return Browser::openersRunning(engine) == 0; });
        std::vector<std::string> lines;
        std::ifstream in(dir_ / "opened");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

private:
    TempDir dir_;
    std::string oldPath_;
};

}  // namespace kampus::test
