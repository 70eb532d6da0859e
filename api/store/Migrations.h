// The schema of kampus-api as one ordered list of steps, shared by SQLite and PostgreSQL. A database
// records the steps it has taken in schema_version; opening it applies the missing ones in order.
#pragma once

#include <string>
#include <vector>

#include "api/store/Store.h"

namespace kampus::api {

struct Migration {
    int version;
    // Statements in order. `{id}` stands for the dialect's auto-numbered primary key column type.
    std::vector<const char*> statements;
};

// Every step ever released, oldest first. Append only: a released step is never edited.
const std::vector<Migration>& migrations();

// The statement as the dialect writes it.
std::string dialectSql(const char* statement, SqlDialect dialect);

// Applies the steps the database lacks, all in one transaction. Returns the version reached.
int migrate(Store& store);

// The highest step recorded in the database (0 for a new one).
int schemaVersion(Sql& sql);

}  // namespace kampus::api
