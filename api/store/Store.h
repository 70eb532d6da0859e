// The database behind kampus-api: one interface over SQLite and PostgreSQL, so every query is written
// once. Statements take `?` placeholders and values always travel as parameters, never as SQL text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kampus::api {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;
using SqlParams = std::vector<SqlValue>;

// One result row; every cell arrives as text (both engines give integers in decimal), NULL as nullopt.
struct SqlRow {
    std::vector<std::optional<std::string>> cells;

    bool isNull(std::size_t column) const { return !cells.at(column).has_value(); }
    // NULL reads as the empty text.
    const std::string& text(std::size_t column) const;
    // NULL or a non-number reads as 0.
    std::int64_t integer(std::size_t column) const;
};
using SqlRows = std::vector<SqlRow>;

class StoreError : public std::runtime_error {
public:
    enum class Kind {
        Unique,       // a UNIQUE or PRIMARY KEY constraint refused the write
        Unavailable,  // the database could not be opened or reached, or stayed locked
        Other,
    };
    StoreError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// Something that runs statements: the store itself (on any free connection) or an open transaction
// (always on its own connection).
class Sql {
public:
    virtual ~Sql() = default;
    // Runs one statement (no `;`-separated lists). Throws StoreError.
    virtual SqlRows run(std::string_view sql, const SqlParams& params = {}) = 0;

    // The first row, or nullopt when the statement gave none.
    std::optional<SqlRow> runOne(std::string_view sql, const SqlParams& params = {});
};

enum class SqlDialect { Sqlite, Postgres };

class Store : public Sql {
public:
    // Runs `body` inside one transaction on one connection: committed when it returns, rolled back
    // when it throws (the exception goes on). Inside `body`, run statements on the given Sql only:
    // a second transaction, or a write through the store itself, would wait for the writer's turn
    // (or the connection) that the first one holds.
    virtual void transaction(const std::function<void(Sql&)>& body) = 0;
    virtual SqlDialect dialect() const = 0;
};

// Opens the SQLite store `dir`/kampus.db, or PostgreSQL when `databaseUrl` is not empty, and brings
// its schema up to date. `maxConnections` bounds the pool (one per server thread performs best).
// Throws StoreError with a message fit for the operator.
std::unique_ptr<Store> openStore(const std::string& dir, const std::string& databaseUrl,
                                 std::size_t maxConnections);

}  // namespace kampus::api
