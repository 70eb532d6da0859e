// What the in-window file browser shows of one folder: its sub-folders, then the files a dialog's
// extension filter lets through, each group sorted by name without regard to case. Hidden entries
// (a leading dot) are left out.
#pragma once

#include <string>
#include <vector>

namespace kampus {

struct FolderEntry {
    std::string name;
    std::string path;  // absolute
    bool folder = false;
};

struct FolderListing {
    std::string folder;  // absolute, normalised
    std::vector<FolderEntry> entries;
    std::string error;  // why the folder could not be read; empty when it could
};

FolderListing listFolder(const std::string& folder, const std::vector<std::string>& extensions);

// True when `name` ends in "." and one of `extensions` (compared without regard to ASCII case), or
// when `extensions` is empty.
bool matchesExtensions(const std::string& name, const std::vector<std::string>& extensions);

// `path` with "." and the first of `extensions` added when its file name has no extension of its own
// ("soal" becomes "soal.json", "soal.txt" stays); unchanged when `extensions` is empty.
std::string withDefaultExtension(const std::string& path, const std::vector<std::string>& extensions);

// The user's home folder ($HOME), or "/" when it is not set.
std::string homeFolder();

}  // namespace kampus
