// The embedded store: one SQLite file in WAL mode, so readers on the server's threads never wait for
// each other and writers queue on the busy time-out instead of failing.
#pragma once

#include <memory>
#include <string>

#include "api/store/Store.h"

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
    std::string path_;
    std::unique_ptr<ConnectionPool<SqliteConnection>> pool_;
};

}  // namespace kampus::api
