// What the kampus-api command line does once parsed: serve, or administer accounts. Each returns the
// process exit code and reports to stdout / stderr.
#pragma once

#include <string>

#include "api/ApiServer.h"
#include "api/accounts/User.h"

namespace kampus::api {

// Serves until SIGINT or SIGTERM. With `demo`, seeds the demo accounts and the demo class first.
int runServe(const ApiOptions& options, bool demo);

struct StoreLocation {
    std::string dataDir, databaseUrl;
};

int runUserAdd(const StoreLocation& where, const NewAccount& account, HashCost cost);
int runUserPasswd(const StoreLocation& where, const std::string& email, const std::string& password, HashCost cost);

}  // namespace kampus::api
