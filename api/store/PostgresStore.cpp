/*
 * Runs the store's SQL on PostgreSQL through libpq. A statement leases a pooled connection, gets
 * its placeholders numbered and is prepared the first time that connection sees it; later runs
 * execute it by name. Parameters and results travel as text, and failures become StoreError with a
 * kind callers can act on. A transaction holds one lease from BEGIN to COMMIT or ROLLBACK, and a
 * connection found dead after a failure is marked broken so the pool drops it.
 */
#include "api/store/PostgresStore.h"

#include <libpq-fe.h>

#include "api/store/ConnectionPool.h"
#include "api/store/StatementCache.h"

namespace kampus::api {
namespace {

struct ClearResult {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ClearResult>;

// SQLSTATE 23505 is unique_violation; class 08 is a connection failure.
StoreError errorOf(PGconn* conn, const PGresult* res, std::string_view what) {
    // Without a result or SQLSTATE, as when the connection drops, the code stays empty and the
    // connection's status decides. "23505" gives Unique, "08006" Unavailable, and "42601" on a
    // live connection Other.
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    const std::string code = state ? state : "";
    auto kind = StoreError::Kind::Other;
    if (code == "23505") {
        kind = StoreError::Kind::Unique;
    } else if (code.rfind("08", 0) == 0 || PQstatus(conn) != CONNECTION_OK) {
        kind = StoreError::Kind::Unavailable;
    }
    std::string message = res ? PQresultErrorMessage(res) : PQerrorMessage(conn);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return StoreError(kind, std::string(what) + ": " + message);
}

// Prepared statements belong to the server session and vanish with it, so dropping a cached number
// frees nothing.
struct NoRelease {
    void operator()(int) const {}
};

}  // namespace

// One session with its own cache of prepared statements, since a name prepared on one connection
// is unknown to the others.
class PostgresConnection {
public:
    explicit PostgresConnection(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
            // A throwing constructor never reaches the destructor, so the connection is closed
            // here, after its message has been copied out.
            PQfinish(conn_);
            while (!message.empty() && message.back() == '\n') message.pop_back();
            throw StoreError(StoreError::Kind::Unavailable, "cannot connect to PostgreSQL: " + message);
        }
        // Warnings (e.g. "relation already exists, skipping") are not the operator's concern.
        PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
    }

    ~PostgresConnection() { PQfinish(conn_); }
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    bool healthy() const { return PQstatus(conn_) == CONNECTION_OK; }

    SqlRows run(std::string_view sql, const SqlParams& params) {
        // Zero means not prepared yet, so numbers start at 1: the first statement becomes "k1",
        // and running it again finds 1 and skips PQprepare.
        int number = statements_.find(sql);
        const bool fresh = number == 0;
        if (fresh) number = int(statements_.size()) + 1;
        std::string name(1, 'k');  // built in two steps: g++ 12 warns falsely on "k" + to_string
        name += std::to_string(number);
        if (fresh) {
            const std::string numbered = PostgresStore::numberPlaceholders(sql);
            Result prepared(PQprepare(conn_, name.c_str(), numbered.c_str(), int(params.size()), nullptr));
            if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) throw errorOf(conn_, prepared.get(), "prepare");
            // Recorded only once the server accepted it; a failed prepare is attempted again next
            // time.
            statements_.add(sql, number);
        }

        // Sized up front so the strings never move and the c_str() pointers taken below stay valid
        // through PQexecPrepared.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        std::vector<int> lengths(params.size(), 0);
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (const auto* n = std::get_if<std::int64_t>(&params[i])) {
                texts[i] = std::to_string(*n);
            } else if (const auto* s = std::get_if<std::string>(&params[i])) {
                texts[i] = *s;
            } else {
                continue;  // NULL
            }
            values[i] = texts[i].c_str();
            lengths[i] = int(texts[i].size());
        }
        Result res(PQexecPrepared(conn_, name.c_str(), int(params.size()), values.data(), lengths.data(),
                                  nullptr, 0));
        return rowsOf(res.get());
    }

    // Statements without parameters, such as BEGIN and COMMIT.
    void runPlain(const char* sql) {
        Result res(PQexec(conn_, sql));
        rowsOf(res.get());
    }

private:
    // Copies everything out, because the cells' memory goes with the result. A command without
    // rows gives an empty list; a null result counts as an error and throws.
    SqlRows rowsOf(const PGresult* res) {
        const auto status = PQresultStatus(res);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) throw errorOf(conn_, res, "query");
        SqlRows rows;
        const int count = PQntuples(res);
        const int columns = PQnfields(res);
        rows.reserve(std::size_t(count));
        for (int r = 0; r < count; ++r) {
            SqlRow row;
            row.cells.reserve(std::size_t(columns));
            for (int c = 0; c < columns; ++c) {
                // PQgetvalue returns an empty string for NULL too, so only this test keeps the two
                // apart.
                if (PQgetisnull(res, r, c)) {
                    row.cells.emplace_back(std::nullopt);
                } else {
                    row.cells.emplace_back(std::string(PQgetvalue(res, r, c), std::size_t(PQgetlength(res, r, c))));
                }
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    PGconn* conn_;
    StatementCache<int, NoRelease> statements_;
};

namespace {

class PostgresTransaction final : public Sql {
public:
    explicit PostgresTransaction(PostgresConnection& c) : c_(c) {}
    SqlRows run(std::string_view sql, const SqlParams& params) override { return c_.run(sql, params); }

private:
    PostgresConnection& c_;
};

}  // namespace

// Turns each ? outside quotes into $1, $2 and so on: "a = ? AND b = '?' AND c = ?" becomes "a = $1
// AND b = '?' AND c = $2". A doubled quote closes and reopens the literal, so it needs no special
// case.
std::string PostgresStore::numberPlaceholders(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int next = 1;
    char quote = 0;
    for (char ch : sql) {
        if (quote) {
            if (ch == quote) quote = 0;
            out += ch;
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
            out += ch;
        } else if (ch == '?') {
            out += '$';
            out += std::to_string(next++);
        } else {
            out += ch;
        }
    }
    return out;
}

PostgresStore::PostgresStore(std::string url, std::size_t maxConnections)
    : pool_(std::make_unique<ConnectionPool<PostgresConnection>>(
          [u = std::move(url)] { return std::make_unique<PostgresConnection>(u); }, maxConnections)) {
    // The temporary lease ends at once, leaving the open connection idle for the first request.
    pool_->acquire();  // fail now, at start, when the server cannot be reached
}

PostgresStore::~PostgresStore() = default;

SqlRows PostgresStore::run(std::string_view sql, const SqlParams& params) {
    auto lease = pool_->acquire();
    try {
        return lease->run(sql, params);
    } catch (...) {
        // An SQL error such as a duplicate key leaves the connection usable, so it returns to the
        // pool with its prepared statements.
        if (!lease->healthy()) lease.markBroken();
        throw;
    }
}

// The body must work through the Sql it is given: calling the store's own run would lease a second
// connection outside this transaction, and wait forever in a pool of one.
void PostgresStore::transaction(const std::function<void(Sql&)>& body) {
    auto lease = pool_->acquire();
    try {
        lease->runPlain("BEGIN");
        PostgresTransaction tx(*lease);
        body(tx);
        lease->runPlain("COMMIT");
    } catch (...) {
        // A failing ROLLBACK is swallowed so that the caller receives the error that stopped the
        // transaction.
        try {
            if (lease->healthy()) lease->runPlain("ROLLBACK");
        } catch (...) {
        }
        if (!lease->healthy()) lease.markBroken();
        throw;
    }
}

}  // namespace kampus::api
