/*
 * Takes uploaded bytes through a size check, then a content check, and writes them below the
 * bucket under a random name; the caller gets back the bucket-relative path to keep in its row.
 * Both public store calls end in the shared store(), which applies no limits or format checks of
 * its own. Removal runs the other way: releaseIfUnused() counts the uses of a path and passes it
 * to discard() only when it finds none.
 */
#include "api/files/Uploads.h"

#include <sodium.h>

#include <fstream>
#include <system_error>

#include "api/auth/Sodium.h"
#include "api/files/UploadCheck.h"
#include "api/quiz/QuizPictures.h"
#include "platform/log/Log.h"

namespace kampus::api {
namespace {

constexpr std::size_t kNameBytes = 16;
constexpr std::string_view kTemporarySuffix = ".part";

// 16 random bytes become 32 hex digits. sodium_bin2hex also writes a terminating NUL, so the
// string is made 33 long and the NUL dropped afterwards.
std::string randomName() {
    ensureSodium();
    unsigned char bytes[kNameBytes];
    randombytes_buf(bytes, sizeof bytes);
    std::string out(kNameBytes * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, sizeof bytes);
    out.pop_back();
    return out;
}

// Integer division drops the fraction: 15728640 bytes reads "15 MB", and a limit of 1.5 MB would
// read "1 MB".
std::string megabytes(std::size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

// Writes `bytes` to `path` and flushes them; false (nothing left at `path`) when it cannot.
bool writeWhole(const std::filesystem::path& path, std::string_view bytes) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.flush();
        // Tested after the flush, because buffered bytes may fail to reach the file only then.
        if (out) return true;
    }
    std::error_code ignored;
    // The stream's scope has ended, so the file is closed before it is removed.
    std::filesystem::remove(path, ignored);
    return false;
}

}  // namespace

std::optional<std::string> BucketUploads::storePdf(std::string_view bytes, std::string_view folder,
                                                   UploadRefusal& refusal) {
    if (bytes.size() > limits_.maxPdfBytes) {
        refusal = {413, "Ukuran PDF melebihi " + megabytes(limits_.maxPdfBytes)};
        return std::nullopt;
    }
    if (!isReadablePdf(bytes)) {
        refusal = {415, "File ini bukan PDF yang dapat dibaca"};
        return std::nullopt;
    }
    return store(bytes, folder, ".pdf", refusal);
}

std::optional<std::string> BucketUploads::storePicture(std::string_view bytes, std::string_view folder,
                                                       UploadRefusal& refusal) {
    if (bytes.size() > limits_.maxPictureBytes) {
        refusal = {413, "Ukuran gambar melebihi " + megabytes(limits_.maxPictureBytes)};
        return std::nullopt;
    }
    // The extension follows from the bytes, so a JPEG is stored as one whatever the sender called
    // it.
    const auto extension = pictureExtension(bytes);
    if (!extension) {
        refusal = {415, "File ini bukan gambar PNG, JPEG, GIF atau BMP yang dapat ditampilkan"};
        return std::nullopt;
    }
    return store(bytes, folder, *extension, refusal);
}

std::optional<std::string> BucketUploads::store(std::string_view bytes, std::string_view folder,
                                                std::string_view extension, UploadRefusal& refusal) {
    const std::string name = randomName();
    const std::string relative = std::string(folder) + "/" + name + std::string(extension);
    const auto dir = bucket_.folder() / std::string(folder);
    const auto target = bucket_.folder() / relative;
    // Written under a temporary name next to its place, then renamed: readers see the whole file or none.
    const auto temporary = dir / (name + std::string(kTemporarySuffix));
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !writeWhole(temporary, bytes)) {
        Log::Error("upload: cannot write " + temporary.string());
        refusal = {500, "File tidak dapat disimpan"};
        return std::nullopt;
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        // Logged before the cleanup, since remove() reuses ec and would overwrite the reason.
        Log::Error("upload: cannot move " + temporary.string() + " into place: " + ec.message());
        std::filesystem::remove(temporary, ec);
        refusal = {500, "File tidak dapat disimpan"};
        return std::nullopt;
    }
    return relative;
}

void BucketUploads::releaseIfUnused(const std::string& path) {
    if (path.empty()) return;
    const auto uses = store_.runOne(
        "SELECT (SELECT COUNT(*) FROM modules WHERE pdf_path = ?) + "
        "(SELECT COUNT(*) FROM announcements WHERE picture_path = ?)",
        {path, path});
    // A count that could not be read is treated as "still in use": the file stays.
    if (!uses || uses->integer(0) > 0 || quizUsesOfPicture(store_, path) > 0) return;
    discard(path);
}

void BucketUploads::discard(const std::string& path) {
    const auto file = bucket_.resolve(path);
    if (!file) return;
    std::error_code ec;
    // remove() answers false without an error for a file that is already gone, so that case is not
    // logged.
    if (!std::filesystem::remove(*file, ec) && ec) Log::Error("upload: cannot remove " + file->string() + ": " + ec.message());
}

}  // namespace kampus::api
