// The program's log: informal lines to stderr (and a file when one is set). Tests capture the lines,
// because for several behaviours a log line is the only visible effect.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kampus {

class Log {
public:
    enum class Level { Info, Warn, Error };

    static void Info(std::string_view line);
    static void Warn(std::string_view line);
    static void Error(std::string_view line);

    // Also append every line to this file (the window build); empty path stops it.
    static void setFile(const std::string& path);
    // The window build's log file: $XDG_STATE_HOME/kampus/kampus.log (~/.local/state/kampus/kampus.log);
    // empty when no such folder can be made.
    static std::string defaultFilePath();
    // Silence stderr (tests and benchmarks that produce many lines).
    static void setQuiet(bool quiet);
    // Lines below this level go only to the file and the captures (the window build keeps its
    // informal lines off the terminal unless asked for).
    static void setTerminalLevel(Level least);

    // While a Capture lives, every line is also recorded in it (nested captures all record).
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        std::vector<std::string> lines() const;
        bool contains(std::string_view fragment) const;
        int count(std::string_view fragment) const;
        void clear();

    private:
        friend class Log;
        mutable std::mutex mutex_;
        std::vector<std::string> lines_;
    };

private:
    static void write(Level level, std::string_view line);
};

}  // namespace kampus
