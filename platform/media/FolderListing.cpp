/*
 * Reads one folder from disk into rows ready to show, and holds the file-name rules that go with
 * it. listFolder makes the path absolute, sorts what it finds into folders and files, filters the
 * files by extension and orders each group. Failures come back as text in the listing, and nothing
 * is kept between calls.
 */
#include "platform/media/FolderListing.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace kampus {
namespace fs = std::filesystem;
namespace {

std::string lower(std::string text) {
    for (char& ch : text) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

bool byNameIgnoringCase(const FolderEntry& a, const FolderEntry& b) {
    const std::string la = lower(a.name), lb = lower(b.name);
    // Names that differ only in case fall back to a byte comparison, so "A.pdf" comes before
    // "a.pdf" whatever order the disk returns them in.
    return la != lb ? la < lb : a.name < b.name;
}

}  // namespace

bool matchesExtensions(const std::string& name, const std::vector<std::string>& extensions) {
    if (extensions.empty()) return true;
    const std::string lowered = lower(name);
    return std::any_of(extensions.begin(), extensions.end(), [&](const std::string& extension) {
        const std::string suffix = "." + lower(extension);
        // The name must be longer than the suffix, so a file called just ".pdf" does not match
        // "pdf".
        return lowered.size() > suffix.size() && lowered.ends_with(suffix);
    });
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    // An empty HOME is treated like a missing one.
    return home && *home ? home : "/";
}

FolderListing listFolder(const std::string& folder, const std::vector<std::string>& extensions) {
    FolderListing listing;
    std::error_code ec;
    listing.folder = fs::absolute(folder, ec).lexically_normal().string();
    // Normalising keeps a trailing slash, so "/a/b/" is cut to "/a/b" here; the root "/" is left
    // whole.
    if (listing.folder.size() > 1 && listing.folder.back() == '/') listing.folder.pop_back();
    fs::directory_iterator it(listing.folder, ec);
    // The folder path is already filled in at this point, so the caller can still show which
    // folder failed.
    if (ec) {
        listing.error = ec.message();
        return listing;
    }
    std::vector<FolderEntry> folders, files;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        // Kept apart from ec, so one unreadable entry is skipped without ending the loop or
        // marking the whole folder as failed.
        std::error_code statError;
        // Follows links: a link to a folder is entered like the folder; a broken link is left out.
        const fs::file_status status = fs::status(it->path(), statError);
        if (statError) continue;
        // The extension filter applies to files alone; folders stay listed so that the user can
        // walk through them.
        if (fs::is_directory(status)) folders.push_back({name, it->path().string(), true});
        else if (fs::is_regular_file(status) && matchesExtensions(name, extensions))
            files.push_back({name, it->path().string(), false});
    }
    // Reading that breaks off midway leaves both the entries found so far and an error.
    if (ec) listing.error = ec.message();
    std::sort(folders.begin(), folders.end(), byNameIgnoringCase);
    std::sort(files.begin(), files.end(), byNameIgnoringCase);
    listing.entries = std::move(folders);
    listing.entries.insert(listing.entries.end(), files.begin(), files.end());
    return listing;
}

std::string withDefaultExtension(const std::string& path, const std::vector<std::string>& extensions) {
    if (extensions.empty() || path.empty() || path.back() == '/') return path;
    // A leading dot does not count as an extension: ".soal" becomes ".soal.json", while "soal.v2"
    // is left alone.
    if (fs::path(path).has_extension()) return path;
    return path + "." + extensions.front();
}

}  // namespace kampus
