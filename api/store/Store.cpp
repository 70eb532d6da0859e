/*
 * Turns result cells into plain values and picks the database engine at start; the rest of the
 * code then works with a Store whose schema is already migrated.
 */
#include "api/store/Store.h"

#include <charconv>
#include <filesystem>

#include "api/store/Migrations.h"
#include "api/store/PostgresStore.h"
#include "api/store/SqliteStore.h"

namespace kampus::api {

const std::string& SqlRow::text(std::size_t column) const {
    // Static, so the reference returned for NULL stays valid; for other cells it lives only as
    // long as the row.
    static const std::string empty;
    const auto& cell = cells.at(column);
    return cell ? *cell : empty;
}

std::int64_t SqlRow::integer(std::size_t column) const {
    const auto& cell = cells.at(column);
    if (!cell) return 0;
    std::int64_t value = 0;
    // Parsing stops at the first non-digit, so "12abc" gives 12; a number too large for 64 bits
    // leaves the 0.
    std::from_chars(cell->data(), cell->data() + cell->size(), value);
    return value;
}

std::optional<SqlRow> Sql::runOne(std::string_view sql, const SqlParams& params) {
    auto rows = run(sql, params);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

std::unique_ptr<Store> openStore(const std::string& dir, const std::string& databaseUrl,
                                 std::size_t maxConnections) {
    std::unique_ptr<Store> store;
    if (!databaseUrl.empty()) {
        store = std::make_unique<PostgresStore>(databaseUrl, maxConnections);
    } else {
        std::error_code ec;
        // False when the folder was already there, and its permissions then stay as they are.
        const bool created = std::filesystem::create_directories(dir, ec);
        if (ec) throw StoreError(StoreError::Kind::Unavailable, "cannot create data folder " + dir + ": " + ec.message());
        // The folder holds the accounts and uploads: only the service's own user may look inside.
        if (created) std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
        store = std::make_unique<SqliteStore>((std::filesystem::path(dir) / "kampus.db").string(), maxConnections);
    }
    migrate(*store);
    return store;
}

}  // namespace kampus::api
