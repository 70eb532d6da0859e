/*
 * Stores announcements and reads them back, newest first. Adding checks the text and the author
 * before the bucket is touched, then stores the picture, and inserts the row last, so a refused
 * picture leaves no row behind. Both public reads share one query and differ only in its limit.
 */
#include "api/informasi/InformasiService.h"

#include "api/accounts/AccountRules.h"
#include "api/http/Form.h"
#include "api/learning/LearningService.h"

namespace kampus::api {

std::optional<std::int64_t> InformasiService::add(const NewInformasi& informasi, UploadRefusal& refusal) {
    // Trimming is only for the blank test; the text is stored as it was given.
    if (trimmed(informasi.text).empty() || !isFieldText(informasi.text)) {
        refusal = {400, "The announcement needs a text (UTF-8, without NUL)"};
        return std::nullopt;
    }
    if (informasi.author && !mayWrite(*informasi.author)) {
        refusal = {403, informasi.author->username + " is not a lecturer (Dosen); only lecturers write announcements"};
        return std::nullopt;
    }
    std::string picture;
    if (informasi.picture) {
        auto stored = uploads_.storePicture(*informasi.picture, kInformasiFolder, refusal);
        if (!stored) return std::nullopt;
        picture = std::move(*stored);
    }
    // The third parameter starts as null and stays so for the operator; its index must keep
    // matching the author_id placeholder.
    SqlParams params{informasi.text, picture, nullptr, clock_.unixSeconds()};
    if (informasi.author) params[2] = informasi.author->id;
    try {
        const auto row = store_.runOne(
            "INSERT INTO announcements (text, picture_path, author_id, created_at) VALUES (?, ?, ?, ?) RETURNING id",
            params);
        return row ? std::optional(row->integer(0)) : std::nullopt;
    } catch (...) {
        // The bucket is not part of the database statement, so a failed insert would leave a
        // picture that no row names.
        uploads_.discard(picture);
        throw;
    }
}

std::vector<protocol::Informasi> InformasiService::all() { return list(std::nullopt); }

std::vector<protocol::Informasi> InformasiService::latest(std::size_t count) { return list(count); }

std::vector<protocol::Informasi> InformasiService::list(const std::optional<std::size_t>& count) {
    // The id breaks ties: of ids 7 and 8 written in the same second, 8 comes first.
    std::string sql = "SELECT id, text, picture_path, created_at FROM announcements ORDER BY created_at DESC, id DESC";
    SqlParams params;
    if (count) {
        sql += " LIMIT ?";
        params.emplace_back(std::int64_t(*count));
    }
    std::vector<protocol::Informasi> out;
    for (const auto& row : store_.run(sql, params)) {
        out.push_back({row.text(0), row.text(1), row.text(2), dateTimeText(row.integer(3))});
    }
    return out;
}

}  // namespace kampus::api
