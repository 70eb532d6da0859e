// A fresh, empty database for one test, on either engine: a SQLite file in its own temporary folder,
// or a schema of its own in the PostgreSQL database named by KAMPUS_TEST_PG_URL (dropped afterwards).
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "api/store/Store.h"
#include "tests/support/TempDir.h"

namespace kampus::test {

enum class Backend { Sqlite, Postgres };

std::string backendName(Backend backend);
inline void PrintTo(Backend backend, std::ostream* os) { *os << backendName(backend); }

class TestDatabase {
public:
    explicit TestDatabase(Backend backend);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // Why the test cannot run (PostgreSQL without KAMPUS_TEST_PG_URL); nullopt when it can.
    const std::optional<std::string>& skipReason() const { return skip_; }

    // Where the store lives, as kampus-api takes it: a data folder, and a URL for PostgreSQL.
    const std::string& dataDir() const { return dataDir_; }
    const std::string& databaseUrl() const { return url_; }

    // Opens (and migrates) the store.
    std::unique_ptr<api::Store> open(std::size_t connections = 4) const;

private:
    TempDir dir_;
    std::string dataDir_, url_, schema_, baseUrl_;
    std::optional<std::string> skip_;
};

// gtest's name for a backend parameter: "Sqlite" / "Postgres".
struct BackendName {
    template <class Info>
    std::string operator()(const Info& info) const { return backendName(info.param); }
};

}  // namespace kampus::test

// Skips the current test when its database is not available.
#define KAMPUS_SKIP_WITHOUT(database)                                   \
    do {                                                                \
        if ((database).skipReason()) GTEST_SKIP() << *(database).skipReason(); \
    } while (0)
