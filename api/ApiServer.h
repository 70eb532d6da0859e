// kampus-api as one object: it opens the store, wires the services to their routes and serves HTTP
// through the front end of api/http (requests read whole under deadlines, routes run on a pool of
// workers). The program runs one; tests and benchmarks run one in-process.
#pragma once

#include <memory>
#include <string>

#include "api/Clock.h"
#include "api/auth/PasswordHasher.h"
#include "api/files/Uploads.h"
#include "api/http/ServeLimits.h"
#include "api/rooms/RoomLauncher.h"
#include "api/rooms/RoomService.h"
#include "protocol/ScorePayload.h"

namespace kampus::api {

class Store;
class AccountService;
class LearningService;
class InformasiService;
class QuizService;
class ServerDirectory;
class BannerService;
class MinigameScores;
class Router;
class HttpServer;

struct ApiOptions {
    std::string dataDir;           // the SQLite file (and later uploads) live here
    std::string databaseUrl;       // postgresql://...; empty for SQLite in dataDir
    std::string host = "127.0.0.1";
    int port = 8080;               // 0 picks a free port (read it back with port())
    std::string serversFile;       // scene -> servers; empty for none
    std::string serverSecret;      // shared with the game servers; empty refuses announcements
    std::string webRoot;           // printed on certificates; empty: the address a request came to
    std::string webClientDir;      // the browser build served at play/; empty: none
    HashCost hashCost = HashCost::Interactive;
    std::size_t threads = 0;       // workers running the routes; 0: twice the cores, at least 16
    ServeLimits limits;            // deadlines and per-address connections
    UploadLimits uploads;          // largest PDF and picture uploads
    std::size_t latestInformasi = 5;  // announcements in the "latest" list
    int quizGraceSeconds = 30;     // saves and submissions still count this long after a quiz's deadline
    LaunchCommands roomCommands;   // start and stop a class room's server; an empty launch command: none
    RoomTimes roomTimes;           // when a class room ends by itself
    std::string updateDocument;    // the published-version file served as update2.html; empty: the built-in version
    protocol::ScoreRules minigameRules;  // shared with the clients; not usable: score uploads refused
    const Clock* clock = nullptr;  // null: the system clock
};

class ApiServer {
public:
    // Opens and migrates the store and reads the servers file. Throws std::runtime_error with a
    // message for the operator when either fails.
    explicit ApiServer(ApiOptions options);
    ~ApiServer();
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;

    // Binds the port (throws std::runtime_error when it cannot) and serves on threads of its own.
    // Connections are accepted from the moment this returns.
    void start();
    // Stops serving and waits for the serving threads; safe to call twice.
    void stop();

    int port() const { return port_; }
    // "http://HOST:PORT/": the host root every endpoint path is appended to.
    std::string rootUrl() const;

    AccountService& accounts() { return *accounts_; }
    // Classes, subjects, modules and progress (for the web pages and the commands as well).
    LearningService& learning();
    Store& store() { return *store_; }
    InformasiService& informasi();
    QuizService& quizzes();
    RoomService& rooms();
    BannerService& banners();
    MinigameScores& minigameScores();

private:
    struct Services;

    ApiOptions options_;
    SystemClock systemClock_;
    const Clock& clock_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Services> services_;
    AccountService* accounts_ = nullptr;
    std::unique_ptr<Router> router_;  // before http_: the server's connections point into it
    std::unique_ptr<HttpServer> http_;
    int port_ = 0;
};

}  // namespace kampus::api
