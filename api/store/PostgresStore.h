// The store for larger deployments: PostgreSQL through libpq, one connection per busy server thread,
// each query prepared once per connection.
#pragma once

#include <memory>
#include <string>

#include "api/store/Store.h"

namespace kampus::api {

class PostgresConnection;
template <class C> class ConnectionPool;

class PostgresStore final : public Store {
public:
    // `url` is a libpq connection URI (postgresql://user@host:port/db?options=...). Throws
    // StoreError(Unavailable) when the first connection fails.
    PostgresStore(std::string url, std::size_t maxConnections);
    ~PostgresStore() override;

    SqlRows run(std::string_view sql, const SqlParams& params = {}) override;
    void transaction(const std::function<void(Sql&)>& body) override;
    SqlDialect dialect() const override { return SqlDialect::Postgres; }

    // `?` placeholders become `$1, $2, ...`; text inside quotes is left alone.
    static std::string numberPlaceholders(std::string_view sql);

private:
    std::unique_ptr<ConnectionPool<PostgresConnection>> pool_;
};

}  // namespace kampus::api
