/*
 * Replaces a file by writing a temporary beside it, syncing that and renaming it over the target,
 * so a failure before the rename leaves the old content in place. An armed crash point cuts the
 * next write short.
 */
#include "platform/engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace kampus {
namespace {

WriteCrashPoint g_crashPoint = WriteCrashPoint::None;

bool writeAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            // A signal interrupted the call before it wrote anything; the same range is tried
            // again.
            if (errno == EINTR) continue;
            return false;
        }
        // One call may take fewer bytes than asked: with 10 to go and 4 taken, the loop continues
        // with the other 6.
        p += w;
        n -= std::size_t(w);
    }
    return true;
}

}  // namespace

void setWriteCrashPoint(WriteCrashPoint point) { g_crashPoint = point; }

bool writeFileAtomically(const std::string& path, const std::string& data) {
    namespace fs = std::filesystem;
    // Taking the crash point also disarms it, so it affects one write only.
    const WriteCrashPoint crash = std::exchange(g_crashPoint, WriteCrashPoint::None);
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);

    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::size_t first = crash == WriteCrashPoint::HalfWritten ? data.size() / 2 : data.size();
    bool ok = writeAll(fd, data.data(), first);
    if (crash == WriteCrashPoint::HalfWritten) {
        ::close(fd);
        return false;
    }
    ok = ok && ::fsync(fd) == 0;
    // close stands first in the expression so that the descriptor is released even when writing or
    // syncing failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok || crash == WriteCrashPoint::BeforeRename) return false;
    if (::rename(tmp.c_str(), path.c_str()) != 0) return false;
    // Make the rename itself durable.
    const std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace kampus
