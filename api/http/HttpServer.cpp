/*
 * Opens the listening socket, accepts connections on the I/O threads and hands each one to an
 * HttpConnection together with the router, the limits and the worker pool. At most one accept is
 * outstanding, and its handler starts the next. The per-address counts are touched both when a
 * connection is accepted and when one ends, so a mutex guards them. listen() builds the context,
 * the pool and the threads, and stop() takes them down in an order that running routes and ending
 * connections rely on.
 */
#include "api/http/HttpServer.h"

#include <boost/asio/strand.hpp>

#include <stdexcept>

#include "api/http/HttpConnection.h"
#include "platform/log/Log.h"

namespace kampus::api {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

// The I/O threads only parse and move bytes; the routes' work is on the workers.
constexpr int kIoThreads = 2;

}  // namespace

HttpServer::HttpServer(const Router& router, ServeLimits limits, std::size_t workers)
    : router_(router), limits_(limits), workerCount_(std::max<std::size_t>(1, workers)) {}

HttpServer::~HttpServer() { stop(); }

int HttpServer::listen(const std::string& host, int port) {
    // io_ doubles as the "serving" flag: stop() resets it, after which listen() may be called
    // again.
    if (io_) throw std::runtime_error("already serving");
    io_ = std::make_unique<asio::io_context>(kIoThreads);
    workers_ = std::make_unique<asio::thread_pool>(workerCount_);
    error_code ec;
    {
        tcp::acceptor acceptor(*io_);
        if (port < 0 || port > 65535) ec = asio::error::invalid_argument;
        tcp::resolver::results_type found;
        if (!ec) found = tcp::resolver(*io_).resolve(host, std::to_string(port), tcp::resolver::passive, ec);
        if (!ec && found.empty()) ec = asio::error::host_not_found;
        if (!ec) {
            const tcp::endpoint endpoint = found.begin()->endpoint();
            acceptor.open(endpoint.protocol(), ec);
            if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
            if (!ec) acceptor.bind(endpoint, ec);
            if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
        }
        if (!ec) acceptor_.emplace(std::move(acceptor));
    }  // a failed acceptor goes before the context it belongs to
    // stop() copes with this half-built state: there are no threads to join yet, and acceptor_ and
    // retry_ are empty.
    if (ec) {
        stop();
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": " + ec.message());
    }
    const int bound = acceptor_->local_endpoint().port();
    retry_.emplace(*io_);
    // The accept has to be pending before the threads start, because run() returns at once on a
    // context that has no work.
    accept();
    for (int i = 0; i < kIoThreads; ++i) ioThreads_.emplace_back([this] { io_->run(); });
    return bound;
}

void HttpServer::accept() {
    // Each new socket gets a strand of its own as executor, so handlers run through it never
    // overlap although two threads serve the context.
    acceptor_->async_accept(asio::make_strand(*io_), [this](error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted) return;
        if (ec) {
            // Out of descriptors, most likely: wait for connections to end instead of spinning.
            Log::Warn("accepting a connection failed: " + ec.message());
            retry_->expires_after(std::chrono::milliseconds(50));
            retry_->async_wait([this](error_code waited) {
                if (!waited) accept();
            });
            return;
        }
        onAccepted(std::move(socket));
        accept();
    });
}

void HttpServer::onAccepted(tcp::socket socket) {
    error_code ec;
    const auto peer = socket.remote_endpoint(ec);
    if (ec) return;  // already gone
    const std::string address = peer.address().to_string();
    const HttpConnection::Services services{router_, limits_, *workers_};
    if (!admit(address)) {
        // This connection was not counted, so it gets no end callback; a release() for it would
        // give away the place of another one.
        std::make_shared<HttpConnection>(std::move(socket), services, nullptr)->refuse(503);
        return;
    }
    std::make_shared<HttpConnection>(std::move(socket), services, [this, address] { release(address); })->serve();
}

bool HttpServer::admit(const std::string& address) {
    std::lock_guard lock(mutex_);
    auto& count = perAddress_[address];
    // With a limit of 2, the counts 0 and 1 are raised and admitted; the third connection finds 2
    // and is turned away with the count unchanged.
    if (count >= limits_.maxConnectionsPerAddress) return false;
    ++count;
    return true;
}

void HttpServer::release(const std::string& address) {
    std::lock_guard lock(mutex_);
    auto it = perAddress_.find(address);
    // Erasing at zero keeps the map to addresses with open connections instead of growing with
    // each new client.
    if (it != perAddress_.end() && --it->second == 0) perAddress_.erase(it);
}

void HttpServer::stop() {
    if (!io_) return;
    // The I/O threads end first, then the workers. The context must outlive the workers, which may
    // still post to it, and the pool goes last because connections hold a reference to it.
    io_->stop();
    for (auto& t : ioThreads_) t.join();
    ioThreads_.clear();
    // Routes still running post their answers to the stopped I/O context, where they are dropped.
    workers_->join();
    acceptor_.reset();
    retry_.reset();
    io_.reset();  // destroys the pending operations, and with them every connection
    workers_.reset();
}

}  // namespace kampus::api
