#include "api/store/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unordered_map>

#include "api/store/ConnectionPool.h"
#include "api/store/StatementCache.h"

namespace kampus::api {
namespace {

// Writes of this process never meet on the lock (they take turns on one connection); this is how
// long one waits for another process (an administration command) to finish its write.
constexpr int kBusyTimeoutMs = 5000;

StoreError errorOf(sqlite3* db, int code, std::string_view what) {
    const int primary = code & 0xff;
    auto kind = StoreError::Kind::Other;
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) {
        kind = StoreError::Kind::Unique;
    } else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_CANTOPEN) {
        kind = StoreError::Kind::Unavailable;
    }
    return StoreError(kind, std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
}

// The database and its WAL files are readable by their owner only: they hold the accounts. The
// file is made with that mode before SQLite opens it (SQLite gives the -wal and -shm files the mode
// of the database); files left by an earlier version are tightened.
enum class Missing { Create, Skip };
void keepPrivate(const std::string& path, Missing missing) {
    const int fd = ::open(path.c_str(), missing == Missing::Create ? O_RDWR | O_CREAT | O_CLOEXEC : O_RDONLY | O_CLOEXEC,
                          0600);
    if (fd < 0) return;  // not there (yet); an unusable database is reported by SQLite itself
    ::fchmod(fd, 0600);
    ::close(fd);
}

}  // namespace

// One open database handle with its prepared statements. Used by one thread at a time (the pool
// hands it out), so it is opened without SQLite's own per-connection mutex.
class SqliteConnection {
public:
    // The writer switches the file to WAL; readers are held to reading, so a write that reached one
    // by mistake fails at once instead of competing for the write lock.
    enum class Role { Writer, Reader };

    SqliteConnection(const std::string& path, Role role) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            StoreError e(StoreError::Kind::Unavailable,
                         "cannot open " + path + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)));
            sqlite3_close(db_);
            throw e;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        try {
            // WAL lets readers run beside the one writer; foreign keys are off by default in SQLite.
            if (role == Role::Writer) runPlain("PRAGMA journal_mode=WAL");
            runPlain("PRAGMA foreign_keys=ON");
            // An answer goes out only after its commit; FULL syncs the WAL at every commit, so a
            // write once acknowledged outlives a crash of the process and a loss of power (NORMAL
            // would survive only the first).
            runPlain("PRAGMA synchronous=FULL");
            if (role == Role::Reader) runPlain("PRAGMA query_only=ON");
        } catch (...) {
            sqlite3_close(db_);
            throw;
        }
    }

    ~SqliteConnection() {
        statements_.clear();
        sqlite3_close(db_);
    }

    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // True when the statement only reads (it is prepared, and kept, on the way).
    bool readsOnly(std::string_view sql) { return sqlite3_stmt_readonly(prepared(sql)) != 0; }

    SqlRows run(std::string_view sql, const SqlParams& params) {
        sqlite3_stmt* stmt = prepared(sql);
        // Reset on every way out, so the statement never holds a read snapshot between requests.
        struct Reset {
            sqlite3_stmt* s;
            ~Reset() {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        } reset{stmt};

        if (sqlite3_bind_parameter_count(stmt) != int(params.size())) {
            throw StoreError(StoreError::Kind::Other, "parameter count does not match: " + std::string(sql));
        }
        for (std::size_t i = 0; i < params.size(); ++i) bind(stmt, int(i + 1), params[i]);

        SqlRows rows;
        const int columns = sqlite3_column_count(stmt);
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) throw errorOf(db_, sqlite3_extended_errcode(db_), "step");
            SqlRow row;
            row.cells.reserve(std::size_t(columns));
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
                    row.cells.emplace_back(std::nullopt);
                } else {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                    row.cells.emplace_back(std::string(text, std::size_t(sqlite3_column_bytes(stmt, c))));
                }
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    sqlite3_stmt* prepared(std::string_view sql) {
        sqlite3_stmt* stmt = statements_.find(sql);
        if (!stmt) {
            const int rc = sqlite3_prepare_v3(db_, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                              &stmt, nullptr);
            if (rc != SQLITE_OK) throw errorOf(db_, rc, "prepare");
            statements_.add(sql, stmt);
        }
        return stmt;
    }

    static void bind(sqlite3_stmt* stmt, int index, const SqlValue& value) {
        if (const auto* i = std::get_if<std::int64_t>(&value)) {
            sqlite3_bind_int64(stmt, index, *i);
        } else if (const auto* s = std::get_if<std::string>(&value)) {
            sqlite3_bind_text64(stmt, index, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        } else {
            sqlite3_bind_null(stmt, index);
        }
    }

    void runPlain(const char* sql) {
        char* message = nullptr;
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            std::string text = message ? message : sqlite3_errstr(rc);
            sqlite3_free(message);
            throw StoreError(StoreError::Kind::Unavailable, std::string(sql) + ": " + text);
        }
    }

    struct Finalize {
        void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
    };

    sqlite3* db_ = nullptr;
    StatementCache<sqlite3_stmt*, Finalize> statements_;

    friend class SqliteStore;
};

namespace {

// The statements inside one transaction all go to the connection that began it.
class SqliteTransaction final : public Sql {
public:
    explicit SqliteTransaction(SqliteConnection& c) : c_(c) {}
    SqlRows run(std::string_view sql, const SqlParams& params) override { return c_.run(sql, params); }

private:
    SqliteConnection& c_;
};

}  // namespace

SqliteStore::SqliteStore(std::string path, std::size_t maxConnections)
    : path_(std::move(path)),
      readers_(std::make_unique<ConnectionPool<SqliteConnection>>(
          [p = path_] { return std::make_unique<SqliteConnection>(p, SqliteConnection::Role::Reader); },
          maxConnections)) {
    keepPrivate(path_, Missing::Create);
    writer_ = std::make_unique<SqliteConnection>(path_, SqliteConnection::Role::Writer);
    for (const char* suffix : {"-wal", "-shm"}) keepPrivate(path_ + suffix, Missing::Skip);
    readers_->acquire();  // fail now, at start, when the file cannot be opened
}

SqliteStore::~SqliteStore() = default;

SqliteConnection& SqliteStore::writer() {
    if (!writer_) writer_ = std::make_unique<SqliteConnection>(path_, SqliteConnection::Role::Writer);
    return *writer_;
}

SqlRows SqliteStore::run(std::string_view sql, const SqlParams& params) {
    {
        auto reader = readers_->acquire();
        if (reader->readsOnly(sql)) return reader->run(sql, params);
    }
    std::lock_guard turn(writerTurn_);
    return writer().run(sql, params);
}

void SqliteStore::transaction(const std::function<void(Sql&)>& body) {
    std::lock_guard turn(writerTurn_);
    auto& connection = writer();
    // IMMEDIATE takes the write lock up front: a transaction that reads and then writes cannot be
    // refused half-way because another process wrote in between.
    connection.run("BEGIN IMMEDIATE", {});
    try {
        SqliteTransaction tx(connection);
        body(tx);
        connection.run("COMMIT", {});
    } catch (...) {
        if (!sqlite3_get_autocommit(connection.db_)) {
            try {
                connection.run("ROLLBACK", {});
            } catch (...) {
                writer_.reset();  // the next write opens a fresh connection
            }
        }
        throw;
    }
}

}  // namespace kampus::api
