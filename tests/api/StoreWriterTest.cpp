// The SQLite store's writes: one writer connection taken in the order asked for, readers that cannot
// write, and files only their owner can read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "api/store/SqliteStore.h"
#include "api/store/TurnLock.h"
#include "tests/api/TestDatabase.h"

namespace kampus::test {
namespace {

namespace fs = std::filesystem;

// Exercises the SQLite write path from the lock up to the files. The first test queues threads on
// a TurnLock in a known order and checks that they run in that order. The second has many threads
// increment one counter, where a lost update shows as a total that is too low. The last compares
// permission bits while the store is open and again after a reopen.
TEST(TurnLock, GrantsTurnsInTheOrderTheyWereAsked) {
    api::TurnLock turns;
    std::mutex orderMutex;
    std::vector<int> order;
    std::vector<std::thread> threads;
    // Held here first so that each thread has to queue; otherwise the early ones would finish
    // before the rest had asked.
    turns.lock();
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&, i] {
            std::lock_guard turn(turns);
            std::lock_guard guard(orderMutex);
            order.push_back(i);
        });
        // The next caller starts only once this one waits in line.
        while (turns.waiting() != std::uint64_t(i + 1)) std::this_thread::yield();
    }
    turns.unlock();
    for (auto& t : threads) t.join();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(SqliteWrites, WritesFromManyThreadsAllLandWhileReadsGoOn) {
    TestDatabase db(Backend::Sqlite);
    auto store = db.open(8);
    store->run("CREATE TABLE counter (id INTEGER PRIMARY KEY, n INTEGER NOT NULL)");
    store->run("INSERT INTO counter (id, n) VALUES (1, 0)");
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                // Reads and then writes in two statements: if two transactions could both read 5,
                // both would store 6 and one increment would vanish.
                store->transaction([](api::Sql& tx) {
                    const auto n = tx.runOne("SELECT n FROM counter WHERE id = 1")->integer(0);
                    tx.run("UPDATE counter SET n = ? WHERE id = 1", {n + 1});
                });
                store->run("UPDATE counter SET n = n + 1 WHERE id = 1");
                (void)store->runOne("SELECT n FROM counter WHERE id = 1");
            }
        });
    }
    for (auto& t : threads) t.join();
    // Each round adds one in the transaction and one in the plain update: 16 * 25 * 2 = 800.
    EXPECT_EQ(store->runOne("SELECT n FROM counter WHERE id = 1")->integer(0), 16 * 25 * 2);
}

// The mask drops the set-uid, set-gid and sticky bits, leaving the nine read, write and execute
// bits to compare.
fs::perms permsOf(const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; }

TEST(SqliteFiles, DataFolderAndDatabaseFilesAreTheOwnersOnly) {
    TestDatabase db(Backend::Sqlite);
    {
        auto store = db.open(2);
        store->run("CREATE TABLE t (x INTEGER)");
        // A write makes sure the write-ahead log exists before the files are counted.
        store->run("INSERT INTO t (x) VALUES (1)");
        const fs::path dir = db.dataDir();
        EXPECT_EQ(permsOf(dir), fs::perms::owner_all);
        int files = 0;
        for (const char* name : {"kampus.db", "kampus.db-wal", "kampus.db-shm"}) {
            if (!fs::exists(dir / name)) continue;
            ++files;
            EXPECT_EQ(permsOf(dir / name), fs::perms::owner_read | fs::perms::owner_write) << name;
        }
        EXPECT_EQ(files, 3) << "WAL mode keeps its two side files while the store is open";
    }
    // Files an earlier version left readable by others are tightened at the next start.
    const fs::path file = fs::path(db.dataDir()) / "kampus.db";
    // Sets mode 0644 while the store is closed, so the 0600 seen below must come from the
    // reopening.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    auto again = db.open(2);
    EXPECT_EQ(permsOf(file), fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace kampus::test
