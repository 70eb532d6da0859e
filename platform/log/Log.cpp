/*
 * Sends each log line to the terminal, an optional file and the live captures. They share one
 * state behind one mutex, so lines from several threads do not mix. A Capture registers itself on
 * construction and leaves on destruction, collecting what is written in between.
 */
#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace kampus {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<Log::Capture*> captures;
    std::ofstream file;
    bool quiet = false;
    Log::Level terminalLeast = Log::Level::Info;
};

// Built on first use, so logging also works during the start-up of other static objects.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void Log::Info(std::string_view line) { write(Level::Info, line); }
void Log::Warn(std::string_view line) { write(Level::Warn, line); }
void Log::Error(std::string_view line) { write(Level::Error, line); }

// Replaces the current file; an empty path just ends file logging. Existing contents are kept, as
// the file is opened for appending.
void Log::setFile(const std::string& path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

// Creates the directory on the way. Returns an empty string when neither variable is set or the
// directory cannot be made, which setFile takes as no file.
std::string Log::defaultFilePath() {
    std::string dir;
    if (const char* s = std::getenv("XDG_STATE_HOME"); s && *s) dir = s;
    else if (const char* h = std::getenv("HOME"); h && *h) dir = std::string(h) + "/.local/state";
    else return "";
    dir += "/kampus";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return ec ? "" : dir + "/kampus.log";
}

void Log::setQuiet(bool quiet) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

void Log::setTerminalLevel(Level least) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.terminalLeast = least;
}

void Log::write(Level level, std::string_view line) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    const char* tag = level == Level::Info ? "" : level == Level::Warn ? "warning: " : "error: ";
    // Quiet and the level limit apply to the terminal only; the file and the captures still get
    // the line.
    if (!s.quiet && level >= s.terminalLeast) {
        std::cerr << tag << line << '\n';
    }
    if (s.file.is_open()) {
        s.file << tag << line << '\n';
        s.file.flush();
    }
    for (auto* c : s.captures) {
        // Lock order is the shared state first, then the capture. The capture's own readers take
        // just the second lock.
        std::lock_guard cl(c->mutex_);
        c->lines_.emplace_back(line);
    }
}

Log::Capture::Capture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

Log::Capture::~Capture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Removed under the shared lock, so write cannot be using this capture while it leaves the
    // list.
    std::erase(s.captures, this);
}

std::vector<std::string> Log::Capture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// count takes the lock, so none is taken here.
bool Log::Capture::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts matching lines, not occurrences: a line holding the fragment twice counts once.
int Log::Capture::count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(lines_.begin(), lines_.end(),
                             [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}

void Log::Capture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace kampus
