// What a process holds in memory, from /proc/PID/smaps_rollup: Rss counts every page it maps,
// Pss shares each page among the processes mapping it.
#pragma once

#include <sys/types.h>

#include <optional>

namespace kampus::bench {

struct Memory {
    double rssKiB = 0, pssKiB = 0;
};

// nullopt when it cannot be read (the process is gone).
std::optional<Memory> memoryOf(pid_t pid);

}  // namespace kampus::bench
