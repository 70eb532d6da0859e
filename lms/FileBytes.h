// Reading a file the user picked, with the reason when it cannot be read: the class screens say why
// in their log lines ("Error reading CSV file: …", "Error: cannot read …").
#pragma once

#include <string>

namespace kampus::lms {

// The file's bytes up to the end or the first error; `error` is then that error's text, else empty.
// A folder opens but does not read, so it gives an error too.
std::string ReadFileBytes(const std::string& path, std::string& error);

}  // namespace kampus::lms
