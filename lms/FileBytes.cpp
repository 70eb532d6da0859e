/*
 * Reads a whole file in binary blocks, keeping what was read before an error.
 */
#include "lms/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kampus::lms {

std::string ReadFileBytes(const std::string& path, std::string& error) {
    error.clear();
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = std::strerror(errno);
        return bytes;
    }
    char buffer[65536];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) bytes.append(buffer, n);
    // A zero count means either the end or an error; errno is taken before fclose can change it.
    if (std::ferror(file)) error = std::strerror(errno);
    std::fclose(file);
    return bytes;
}

}  // namespace kampus::lms
