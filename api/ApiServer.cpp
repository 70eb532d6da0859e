#include "api/ApiServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <stdexcept>

#include "api/accounts/AccountService.h"
#include "api/directory/ServerDirectory.h"
#include "api/http/AccountRoutes.h"
#include "api/http/DirectoryRoutes.h"
#include "api/http/Router.h"
#include "api/store/Store.h"

namespace kampus::api {
namespace {

// The packaged cpp-httplib listens with a backlog of 5, so a burst of new connections (a class all
// pressing "register" at once) would see some of them reset before a thread could take them.
constexpr int kListenBacklog = 1024;

std::size_t threadCount(std::size_t asked) {
    if (asked > 0) return asked;
    // A keep-alive connection holds its thread while idle, so leave room beyond the core count.
    return std::max<std::size_t>(16, 2 * std::max(1u, std::thread::hardware_concurrency()));
}

SceneServers readServers(const std::string& path) {
    SceneServers servers;
    if (path.empty()) return servers;
    std::string error;
    if (!loadServersFile(path, servers, error)) throw std::runtime_error(error);
    return servers;
}

}  // namespace

struct ApiServer::Services {
    Services(Store& store, const ApiOptions& options, const Clock& clock)
        : hasher(options.hashCost),
          limiter(clock),
          accounts(store, hasher, clock, limiter),
          directory(clock, readServers(options.serversFile), options.serverSecret) {}

    PasswordHasher hasher;
    LoginRateLimiter limiter;
    AccountService accounts;
    ServerDirectory directory;
};

ApiServer::ApiServer(ApiOptions options)
    : options_(std::move(options)), clock_(options_.clock ? *options_.clock : systemClock_) {
    options_.threads = threadCount(options_.threads);
    store_ = openStore(options_.dataDir, options_.databaseUrl, options_.threads);
    services_ = std::make_unique<Services>(*store_, options_, clock_);
    accounts_ = &services_->accounts;
    accounts_->fillMissingNameForms();
}

ApiServer::~ApiServer() { stop(); }

void ApiServer::start() {
    if (http_) return;
    auto http = std::make_unique<httplib::Server>();
    const std::size_t threads = options_.threads;
    http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http->set_tcp_nodelay(true);
    http->set_keep_alive_max_count(1000);
    int listening = -1;
    http->set_socket_options([&listening](socket_t sock) {
        httplib::default_socket_options(sock);
        listening = sock;
    });

    auto router = std::make_unique<Router>(*http);
    addAccountRoutes(*router, services_->accounts);
    addDirectoryRoutes(*router, services_->directory);

    int port = options_.port;
    if (port == 0) {
        port = http->bind_to_any_port(options_.host);
        if (port < 0) port = 0;
    } else if (!http->bind_to_port(options_.host, port)) {
        port = 0;
    }
    if (port <= 0) {
        throw std::runtime_error("cannot listen on " + options_.host + ":" + std::to_string(options_.port));
    }
    ::listen(listening, kListenBacklog);  // listening again only widens the queue
    http->set_socket_options(httplib::default_socket_options);  // drop the reference to `listening`
    port_ = port;
    router_ = std::move(router);
    http_ = std::move(http);
    serving_done_ = false;
    thread_ = std::thread([this, server = http_.get()] {
        server->listen_after_bind();
        serving_done_ = true;
    });
    // stop() only takes effect once the accept loop runs; wait for it so a quick stop cannot be lost.
    while (!http_->is_running() && !serving_done_) std::this_thread::yield();
}

void ApiServer::stop() {
    if (!http_) return;
    http_->stop();
    if (thread_.joinable()) thread_.join();
    http_.reset();
    router_.reset();
}

std::string ApiServer::rootUrl() const {
    return "http://" + options_.host + ":" + std::to_string(port_) + "/";
}

}  // namespace kampus::api
