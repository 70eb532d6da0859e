// One client connection of the API's front end: reads each request whole under the deadlines of
// ServeLimits, runs it through the router on a worker thread, writes the answer, and closes what is
// too slow, too large or ambiguous. No worker is held while bytes trickle in.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <httplib.h>

#include "api/http/ServeLimits.h"

namespace kampus::api {

class Router;

// Bytes of a request line plus headers; a longer target than kMaxTargetBytes gets 414.
inline constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
inline constexpr std::size_t kMaxTargetBytes = 8192;

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    struct Services {
        const Router& router;
        const ServeLimits& limits;
        boost::asio::thread_pool& workers;
    };

    // `onEnd` runs when the connection is gone (the server's per-address count).
    HttpConnection(boost::asio::ip::tcp::socket socket, Services services, std::function<void()> onEnd);
    ~HttpConnection();

    // Serves requests until the peer leaves, a deadline passes or an answer closes the connection.
    void serve();
    // Answers this failure at once and closes, reading no request.
    void refuse(int status);

private:
    using Clock = std::chrono::steady_clock;
    using Request = boost::beast::http::request<boost::beast::http::string_body>;

    void waitForRequest();
    void readHeader();
    void onHeader(boost::beast::error_code ec);
    void readBody();
    void onBody(boost::beast::error_code ec, std::size_t consumed);
    void dispatch();
    // `headOnly`: the answer to a HEAD request (the head of `answer`, without its body).
    void write(httplib::Response answer, bool keepAlive, bool headOnly = false);
    void lingerThenClose();
    void drain();
    void close();

    // Arms the deadline of the operation about to start; when it passes, that operation is aborted.
    void expireAt(Clock::time_point deadline);
    Clock::time_point bodyDeadline() const;
    // The failure status of a read error, or 0 when the connection just ended.
    int statusFor(boost::beast::error_code ec) const;

    boost::asio::ip::tcp::socket socket_;
    boost::asio::steady_timer timer_;
    Services services_;
    std::function<void()> onEnd_;
    std::string peerAddress_;
    int peerPort_ = 0;

    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    Clock::time_point deadline_;
    bool timedOut_ = false;
    Clock::time_point bodyStart_;
    bool uploadBody_ = false;  // the request goes to a route that takes uploads
    std::size_t bodyReceived_ = 0;
    std::shared_ptr<boost::beast::http::response<boost::beast::http::string_body>> answer_;
    std::array<char, 4096> scratch_{};
};

}  // namespace kampus::api
