#include "tests/api/TestDatabase.h"

#include <sodium.h>

#include <cstdlib>

#include "api/auth/Sodium.h"
#include "api/store/PostgresStore.h"

namespace kampus::test {

std::string backendName(Backend backend) { return backend == Backend::Sqlite ? "Sqlite" : "Postgres"; }

TestDatabase::TestDatabase(Backend backend) : dataDir_((dir_ / "data").string()) {
    if (backend == Backend::Sqlite) return;
    const char* url = std::getenv("KAMPUS_TEST_PG_URL");
    if (!url || !*url) {
        skip_ = "KAMPUS_TEST_PG_URL is not set; start a cluster with scripts/pg-cluster start DIR PORT "
                "and export the URL it prints";
        return;
    }
    baseUrl_ = url;
    // A schema per test keeps tests apart and is much cheaper than a database per test. The name is
    // made here from random hex, never from input.
    api::ensureSodium();
    unsigned char bytes[8];
    randombytes_buf(bytes, sizeof bytes);
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    schema_ = std::string("kt_") + hex;
    api::PostgresStore admin(baseUrl_, 1);
    admin.run("CREATE SCHEMA " + schema_);
    url_ = baseUrl_ + (baseUrl_.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema_;
}

TestDatabase::~TestDatabase() {
    if (schema_.empty()) return;
    try {
        api::PostgresStore admin(baseUrl_, 1);
        admin.run("DROP SCHEMA " + schema_ + " CASCADE");
    } catch (...) {
        // A schema left behind costs nothing but space in a throw-away cluster.
    }
}

std::unique_ptr<api::Store> TestDatabase::open(std::size_t connections) const {
    return api::openStore(dataDir_, url_, connections);
}

}  // namespace kampus::test
