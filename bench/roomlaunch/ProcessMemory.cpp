/*
 * Scans a process's smaps_rollup line by line for two keys and returns their values only when both
 * were found.
 */
#include "bench/roomlaunch/ProcessMemory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace kampus::bench {

std::optional<Memory> memoryOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    Memory m;
    bool rss = false, pss = false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string key;
        double kib = 0;
        fields >> key >> kib;
        if (key == "Rss:") m.rssKiB = kib, rss = true;
        if (key == "Pss:") m.pssKiB = kib, pss = true;
    }
    // A file that could not be opened yields no lines, so it ends here too.
    if (!rss || !pss) return std::nullopt;
    return m;
}

}  // namespace kampus::bench
