// The store contract, run on SQLite and on PostgreSQL: the same statements must behave the same.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "api/store/Migrations.h"
#include "api/store/PostgresStore.h"
#include "tests/api/TestDatabase.h"

namespace kampus::test {
namespace {

using api::SqlParams;
using api::StoreError;

// Runs one set of store tests per engine, each test on a database of its own with an extra notes
// table. Statements go through run(), runOne() and transaction(), and the tests then read the
// table back to see what was really stored. The tests at the end stand outside the fixture because
// they concern a single engine: how SQLite syncs its commits, and how placeholders are rewritten
// for PostgreSQL.
class StoreTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // This has to come first: the skip returns from SetUp before a store is opened, and gtest
        // then leaves out the test body, which would use a null store_.
        KAMPUS_SKIP_WITHOUT(db_);
        store_ = db_.open(4);
        // dialectSql fills in {id} for the engine at hand. The inserts below leave id out and
        // count on the engine to assign it.
        store_->run(api::dialectSql("CREATE TABLE notes (id {id}, label TEXT NOT NULL UNIQUE, body TEXT, n BIGINT)",
                                    store_->dialect()));
    }

    std::int64_t count() { return store_->runOne("SELECT COUNT(*) FROM notes")->integer(0); }

    // Declared before store_ so that it is destroyed after it: the connections close before the
    // schema is dropped or the folder goes away.
    TestDatabase db_{GetParam()};
    std::unique_ptr<api::Store> store_;
};

TEST_P(StoreTest, MigratesOnceAndReopensAtTheSameVersion) {
    // Taking the last entry as the newest version requires the migration list to stay in ascending
    // order.
    const int latest = api::migrations().back().version;
    EXPECT_EQ(api::schemaVersion(*store_), latest);
    EXPECT_EQ(api::migrate(*store_), latest);
    auto again = db_.open(1);
    EXPECT_EQ(api::schemaVersion(*again), latest);
    // One row is recorded per migration, so a migration applied twice, by migrate() or by the
    // second open, would show up as a surplus row.
    EXPECT_EQ(again->runOne("SELECT COUNT(*) FROM schema_version")->integer(0), std::int64_t(api::migrations().size()));
    EXPECT_EQ(again->runOne("SELECT COUNT(*) FROM users")->integer(0), 0);
}

TEST_P(StoreTest, ValuesRoundTripExactly) {
    // Mixes quotes, a comment marker and both placeholder styles with a two-byte and a four-byte
    // UTF-8 character. The escape \xBC ends at the m; a following letter from a to f would be read
    // as part of it.
    const std::string tricky = "it's \"quoted\" ; DROP TABLE notes; -- ? $1 \xC3\xBCmit \xF0\x9F\x98\x80";
    // This is 2^53 + 1; a trip through a double would give back 9007199254740992.
    const std::int64_t big = 9'007'199'254'740'993;  // beyond what a double holds exactly
    auto inserted = store_->runOne("INSERT INTO notes (label, body, n) VALUES (?, ?, ?) RETURNING id",
                                   {std::string("a"), tricky, big});
    ASSERT_TRUE(inserted);
    store_->run("INSERT INTO notes (label, body, n) VALUES (?, ?, ?)", {std::string("b"), nullptr, std::int64_t(-7)});
    store_->run("INSERT INTO notes (label, body, n) VALUES (?, ?, ?)", {std::string("c"), std::string(), nullptr});

    auto rows = store_->run("SELECT label, body, n, id FROM notes ORDER BY label");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text(1), tricky);
    EXPECT_EQ(rows[0].integer(2), big);
    EXPECT_EQ(rows[0].integer(3), inserted->integer(0));
    EXPECT_TRUE(rows[1].isNull(1));
    EXPECT_EQ(rows[1].integer(2), -7);
    EXPECT_FALSE(rows[2].isNull(1)) << "the empty text is not NULL";
    EXPECT_TRUE(rows[2].isNull(2));
    EXPECT_EQ(count(), 3) << "text that looks like SQL stayed data";
}

TEST_P(StoreTest, QuestionMarksInsideQuotesAreNotParameters) {
    // One value for two question marks: if the quoted one were counted too, a parameter would be
    // missing.
    auto row = store_->runOne("SELECT '?', ?", {std::string("x")});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(0), "?");
    EXPECT_EQ(row->text(1), "x");
}

TEST_P(StoreTest, UniqueViolationIsReportedAsSuch) {
    store_->run("INSERT INTO notes (label) VALUES (?)", {std::string("same")});
    try {
        store_->run("INSERT INTO notes (label) VALUES (?)", {std::string("same")});
        // Reached when no exception came; FAIL() records the failure and returns from the test.
        FAIL() << "second insert was accepted";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::Unique) << e.what();
    }
    EXPECT_EQ(count(), 1);
}

TEST_P(StoreTest, FailedStatementLeavesTheStoreUsable) {
    EXPECT_THROW(store_->run("SELECT nothing FROM nowhere"), StoreError);
    EXPECT_THROW(store_->run("SELECT ?", {}), StoreError) << "missing parameter";
    store_->run("INSERT INTO notes (label) VALUES (?)", {std::string("after")});
    EXPECT_EQ(count(), 1);
}

TEST_P(StoreTest, TransactionCommitsOrRollsBackAsAWhole) {
    store_->transaction([](api::Sql& tx) {
        tx.run("INSERT INTO notes (label) VALUES (?)", {std::string("kept1")});
        tx.run("INSERT INTO notes (label) VALUES (?)", {std::string("kept2")});
    });
    EXPECT_THROW(store_->transaction([](api::Sql& tx) {
        tx.run("INSERT INTO notes (label) VALUES (?)", {std::string("lost")});
        throw std::runtime_error("abandon");
    }),
                 std::runtime_error);
    // The first insert succeeds and the second collides with the row committed above, so the
    // rollback must also take back lost2.
    EXPECT_THROW(store_->transaction([](api::Sql& tx) {
        tx.run("INSERT INTO notes (label) VALUES (?)", {std::string("lost2")});
        tx.run("INSERT INTO notes (label) VALUES (?)", {std::string("kept1")});  // unique violation
    }),
                 StoreError);
    auto labels = store_->run("SELECT label FROM notes ORDER BY label");
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text(0), "kept1");
    EXPECT_EQ(labels[1].text(0), "kept2");
}

TEST_P(StoreTest, ForeignKeysAreEnforced) {
    // The users table is empty, so user 999 does not exist. SQLite by default checks foreign keys
    // only on connections that switch them on.
    EXPECT_THROW(store_->run("INSERT INTO login_tokens (token_hash, user_id, expires_at) VALUES (?, ?, ?)",
                             {std::string("h"), std::int64_t(999), std::int64_t(1)}),
                 StoreError);
}

TEST_P(StoreTest, ManyThreadsShareThePool) {
    // Eight threads share a pool of four connections, so some must wait for their turn. The
    // labels, such as "3-17", are unique, so no insert should fail: 8 * 25 = 200 rows.
    constexpr int kThreads = 8, kEach = 25;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // An exception leaving a thread function would end the whole test program, so it
                // is counted here and checked after the joins.
                try {
                    const std::string label = std::to_string(t) + "-" + std::to_string(i);
                    if (i % 2) {
                        store_->run("INSERT INTO notes (label, n) VALUES (?, ?)", {label, std::int64_t(i)});
                    } else {
                        store_->transaction([&](api::Sql& tx) {
                            tx.run("INSERT INTO notes (label, n) VALUES (?, ?)", {label, std::int64_t(i)});
                            tx.run("SELECT COUNT(*) FROM notes");
                        });
                    }
                } catch (const std::exception&) {
                    ++failures;
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(count(), kThreads * kEach);
}

// BackendName supplies the suffix, so a test shows up as
// Engines/StoreTest.ForeignKeysAreEnforced/Sqlite.
INSTANTIATE_TEST_SUITE_P(Engines, StoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName());

TEST(SqliteDurability, EveryConnectionSyncsEachCommitInFull) {
    TestDatabase db(Backend::Sqlite);
    const auto store = db.open();
    // 2 is FULL: the write-ahead log reaches the disk before a commit returns.
    EXPECT_EQ(store->runOne("PRAGMA synchronous")->integer(0), 2) << "a reader";
    std::int64_t writer = 0;
    // synchronous is a setting of each connection, so it is asked again inside a transaction,
    // which runs on the writer.
    store->transaction([&](api::Sql& tx) { writer = tx.runOne("PRAGMA synchronous")->integer(0); });
    EXPECT_EQ(writer, 2) << "the writer";
}

TEST(PostgresPlaceholders, NumberedInOrderOutsideQuotes) {
    // Five question marks, two of them inside quotes, leave three to number.
    EXPECT_EQ(api::PostgresStore::numberPlaceholders("SELECT ?, '?', \"a?\", ? WHERE x = ?"),
              "SELECT $1, '?', \"a?\", $2 WHERE x = $3");
    // The doubled quote is an escaped quote within the literal, so the question mark after it is
    // still quoted.
    EXPECT_EQ(api::PostgresStore::numberPlaceholders("SELECT 'it''s ?', ?"), "SELECT 'it''s ?', $1");
}

}  // namespace
}  // namespace kampus::test
