// A temporary folder that removes itself: every test that writes files gets its own.
#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/Engine.h"

namespace kampus::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// An engine configuration whose stored values live in `dir` (every test engine gets its own store).
EngineConfig testConfig(const TempDir& dir, const std::string& file = "prefs.json");

// A free loopback TCP port (bound and released; good enough for tests that start servers).
int freePort();

}  // namespace kampus::test
