// The API's HTTP front end: a few I/O threads accept connections and read every request whole under
// deadlines (Boost.Beast's parser, which refuses ambiguous framing), and only complete requests go
// to a pool of workers that run the routes. A slow or idle client therefore costs a socket, never a
// worker, and one address may hold only so many connections.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include "api/http/ServeLimits.h"

namespace kampus::api {

class Router;

class HttpServer {
public:
    // `router` must outlive the server; `workers` threads run the routes.
    HttpServer(const Router& router, ServeLimits limits, std::size_t workers);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds host:port (0: a free port), starts serving and returns the port. Throws
    // std::runtime_error when the address cannot be bound.
    int listen(const std::string& host, int port);
    // Closes every connection and waits for the threads; safe to call twice.
    void stop();

private:
    void accept();
    void onAccepted(boost::asio::ip::tcp::socket socket);
    // Counts a connection of `address`; false when that address is at its limit.
    bool admit(const std::string& address);
    void release(const std::string& address);

    const Router& router_;
    const ServeLimits limits_;
    const std::size_t workerCount_;

    std::mutex mutex_;
    std::unordered_map<std::string, std::size_t> perAddress_;

    std::unique_ptr<boost::asio::thread_pool> workers_;
    std::unique_ptr<boost::asio::io_context> io_;
    std::optional<boost::asio::ip::tcp::acceptor> acceptor_;
    std::optional<boost::asio::steady_timer> retry_;
    std::vector<std::thread> ioThreads_;
};

}  // namespace kampus::api
