/*
 * Checks where a log line ends up: terminal, file or an in-process capture. The fixture points the
 * process-wide log at a file of its own, each test picks a terminal level and collects stderr
 * around its log calls, and then the destinations are compared. The level filters the terminal
 * only.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log/Log.h"

namespace kampus {
namespace {

// A file that cannot be opened gives an empty string, so a missing log shows up as a failed search
// for its lines.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogRouting : public testing::Test {
protected:
    void SetUp() override {
        path_ = std::filesystem::temp_directory_path() /
                ("kampus-log-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name() + ".log");
        // A file left by an earlier run with the same name could already hold the expected lines,
        // so it goes before logging starts.
        std::filesystem::remove(path_);
        Log::setFile(path_.string());
    }
    void TearDown() override {
        // The level outlasts a test, so it is put back for whichever test runs next.
        Log::setTerminalLevel(Log::Level::Info);
        Log::setFile("");
        std::filesystem::remove(path_);
    }
    std::filesystem::path path_;
};

TEST_F(LogRouting, LinesBelowTheTerminalLevelReachOnlyTheFile) {
    Log::setTerminalLevel(Log::Level::Warn);
    testing::internal::CaptureStderr();
    Log::Info("joined Buanamain");
    Log::Warn("slow answer");
    Log::Error("Error saving avatar");
    const std::string terminal = testing::internal::GetCapturedStderr();

    EXPECT_EQ(terminal.find("joined Buanamain"), std::string::npos);
    EXPECT_NE(terminal.find("warning: slow answer"), std::string::npos);
    EXPECT_NE(terminal.find("error: Error saving avatar"), std::string::npos);
    const std::string file = readFile(path_);
    for (const char* line : {"joined Buanamain", "warning: slow answer", "error: Error saving avatar"})
        EXPECT_NE(file.find(line), std::string::npos) << line;
}

TEST_F(LogRouting, CapturesSeeEveryLevelWhateverTheTerminalShows) {
    Log::setTerminalLevel(Log::Level::Error);
    Log::Capture capture;
    testing::internal::CaptureStderr();
    Log::Info("a");
    Log::Warn("b");
    const std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(terminal.empty()) << terminal;
    // Captured lines carry the bare message: "b" was logged as a warning but has no "warning: " in
    // front.
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace kampus
