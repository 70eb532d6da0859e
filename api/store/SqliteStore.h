// The embedded store: one SQLite file in WAL mode. Reads run in parallel on a pool of connections;
// every write and transaction goes through one writer connection, taken in turn, so writers never
// poll SQLite's file lock against each other.
#pragma once

#include <memory>
#include <string>

#include "api/store/Store.h"
#include "api/store/TurnLock.h"

namespace kampus::api {

class SqliteConnection;
template <class C> class ConnectionPool;

class SqliteStore final : public Store {
public:
    // Creates the file when it does not exist. Throws StoreError(Unavailable) when it cannot be opened.
    SqliteStore(std::string path, std::size_t maxConnections);
    ~SqliteStore() override;

    SqlRows run(std::string_view sql, const SqlParams& params = {}) override;
    void transaction(const std::function<void(Sql&)>& body) override;
    SqlDialect dialect() const override { return SqlDialect::Sqlite; }

private:
    // Opens the writer again after a failure left it unusable. Call with the writer's turn held.
    SqliteConnection& writer();

    std::string path_;
    std::unique_ptr<ConnectionPool<SqliteConnection>> readers_;
    TurnLock writerTurn_;
    std::unique_ptr<SqliteConnection> writer_;
};

}  // namespace kampus::api
