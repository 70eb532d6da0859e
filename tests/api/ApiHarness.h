// A real kampus-api in this process on a free loopback port, over a fresh test database and a clock
// the test steps; stopped when the harness goes. Requests go through a real HTTP client.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "api/ApiServer.h"
#include "tests/api/TestDatabase.h"

namespace kampus::test {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct Answer {
    int status = 0;  // 0: no HTTP answer at all
    std::string body;
    nlohmann::ordered_json json;  // discarded when the body is not JSON
    httplib::Headers headers;

    std::string header(const std::string& name) const;

    std::string result() const { return text("result"); }
    std::string message() const { return text("message"); }
    std::string text(const char* key) const;
    std::vector<std::string> keys() const;
};

class ApiHarness {
public:
    explicit ApiHarness(Backend backend = Backend::Sqlite, api::ApiOptions extra = {});
    ~ApiHarness();

    const TestDatabase& database() const { return db_; }
    api::ManualClock& clock() { return clock_; }
    api::ApiServer& server() { return *server_; }
    int port() const { return server_->port(); }

    // Form post to `path` (relative to the host root) with the fields URL-encoded.
    Answer post(const std::string& path, const Fields& fields, const httplib::Headers& headers = {});
    // Same, from another loopback source address (for per-address rules).
    Answer postFrom(const std::string& sourceAddress, const std::string& path, const Fields& fields);
    // Any request, bytes as given.
    Answer request(const std::string& method, const std::string& path, const std::string& body,
                   const std::string& contentType, const httplib::Headers& headers = {});
    // Raw bytes on a fresh connection; the first answer as received (bounded wait). The connection
    // stays open for writing until then: the server drops answers to peers that have shut their side.
    std::string raw(const std::string& bytes, const std::string& sourceAddress = "127.0.0.1");
    // A connected TCP socket from `sourceAddress` (a loopback address) to the server; -1 (and a test
    // failure) when it cannot connect. The caller closes it.
    int connectFrom(const std::string& sourceAddress = "127.0.0.1");

    // Stops the server and starts a new one over the same database.
    void restart();

    // Registers and logs in; returns the token.
    std::string registerAndLogin(const std::string& email, const std::string& password,
                                 const std::string& username = "");

private:
    void start();

    TestDatabase db_;
    api::ApiOptions options_;
    api::ManualClock clock_;
    std::unique_ptr<api::ApiServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

// The fields in application/x-www-form-urlencoded form (every reserved byte escaped).
std::string encodeForm(const Fields& fields);
Answer answerOf(int status, std::string body);

// A table of cases that share one API for the whole suite (starting one per case would dominate).
template <class Case>
class SharedApiTest : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() { api_ = new ApiHarness(); }
    static void TearDownTestSuite() {
        delete api_;
        api_ = nullptr;
    }
    static inline ApiHarness* api_ = nullptr;
};

}  // namespace kampus::test
