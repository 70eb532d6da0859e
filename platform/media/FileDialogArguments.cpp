// The dialogs' argument lists and the PATH lookup: plain text work, the same in every build.
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/media/FolderListing.h"
#include "platform/media/SystemFileDialog.h"

namespace kampus {
namespace fs = std::filesystem;
namespace {

// Both cases of each extension: the dialogs' patterns match case-sensitively.
std::string patterns(const std::vector<std::string>& extensions) {
    // For {"pdf", "Png"} the result is "*.pdf *.PDF *.png *.PNG", one space-separated string that
    // both dialogs take as a single argument.
    std::string out;
    for (const auto& extension : extensions) {
        std::string upper = extension, lower = extension;
        // The cast keeps bytes above 127 from reaching toupper as negative numbers, which would be
        // undefined behaviour.
        for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        out += (out.empty() ? "" : " ") + std::string("*.") + lower;
        // An extension without letters, such as "001", reads the same in both cases and is listed
        // once.
        if (upper != lower) out += " *." + upper;
    }
    return out;
}

// The folder the dialog starts in, absolute (so that it can never read as an option), with the
// suggested file name when there is one.
std::string startPath(const FileDialogRequest& request) {
    std::error_code ec;
    // When the path cannot be made absolute, the error-code overload yields an empty path instead
    // of throwing, and the next line falls back to the home folder.
    fs::path folder = request.startFolder.empty() ? fs::path(homeFolder()) : fs::absolute(request.startFolder, ec);
    if (folder.empty()) folder = homeFolder();
    // Only the last part of the suggested name is used, so "a/b.pdf" proposes "b.pdf" and cannot
    // move the dialog out of the start folder.
    if (!request.fileName.empty()) return (folder / fs::path(request.fileName).filename()).string();
    std::string text = folder.string();
    // The closing slash marks the text as a folder to enter; without it the last part would read
    // as a file name in the parent. The text is never empty here, because homeFolder gives at
    // least "/".
    if (text.back() != '/') text += '/';
    return text;
}

}  // namespace

std::vector<std::string> zenityArguments(const FileDialogRequest& request, FileDialogPurpose purpose) {
    std::vector<std::string> argv{"zenity", "--file-selection"};
    if (purpose == FileDialogPurpose::Save) argv.insert(argv.end(), {"--save", "--confirm-overwrite"});
    // Joined by "=", a title that begins with dashes remains the option's value.
    argv.insert(argv.end(), {"--title=" + request.title, "--filename=" + startPath(request)});
    if (!request.extensions.empty()) argv.push_back("--file-filter=" + patterns(request.extensions));
    return argv;
}

std::vector<std::string> kdialogArguments(const FileDialogRequest& request, FileDialogPurpose purpose) {
    const char* kind = purpose == FileDialogPurpose::Save ? "--getsavefilename" : "--getopenfilename";
    // The start folder is positional and follows the mode option directly; the filter, when there
    // is one, must come after it.
    std::vector<std::string> argv{"kdialog", "--title", request.title, kind, startPath(request)};
    if (!request.extensions.empty()) argv.push_back(patterns(request.extensions));
    return argv;
}

// Takes the folders in PATH order and returns the first match. For "/usr/bin:/bin" (13 characters)
// the pieces start at 0 and 9; after the last one start becomes 14, which ends the loop.
std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        // Shells read an empty piece as the current folder; here it is skipped.
        if (!folder.empty()) {
            const std::string candidate = folder + "/" + name;
            // A folder can pass the X_OK test too, so the candidate must also be a regular file.
            if (::access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate)) return candidate;
        }
        start = end + 1;
    }
    return {};
}

}  // namespace kampus
