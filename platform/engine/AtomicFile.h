// Crash-safe file replacement, with a fault hook so tests can stop a write half-way as a crash would.
#pragma once

#include <optional>
#include <string>

namespace kampus {

// Writes `data` to `path` so that readers see the old or the new content, never a mix: the data
// goes to a temporary file beside it, is flushed to disk, and then renamed over the old file.
bool writeFileAtomically(const std::string& path, const std::string& data);

// Reads a whole file; nullopt when it cannot be opened.
std::optional<std::string> readWholeFile(const std::string& path);

// Test hook: the next atomic write stops at this point (as if the process died there) and fails.
enum class WriteCrashPoint { None, HalfWritten, BeforeRename };
void setWriteCrashPoint(WriteCrashPoint point);

}  // namespace kampus
