// A fresh folder under /tmp (named PREFIX-XXXXXX, mode 0700) for a benchmark's data; the caller
// removes it.
#pragma once

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace kampus::bench {

inline std::string makeTempFolder(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder under /tmp");
    return pattern;
}

}  // namespace kampus::bench
