/*
 * Runs one client connection as a chain of asynchronous steps: wait for bytes, read the head, read
 * the body, let a worker compute the answer, write it, then wait again or close. One timer bounds
 * the network steps, and each step re-arms it with its own limit. Socket work is posted to the
 * socket's executor; the worker only calls the router and posts the answer back. Pending handlers
 * hold a shared pointer to the connection, so it lives until the last of them is done and its
 * destructor then reports the end.
 */
#include "api/http/HttpConnection.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <algorithm>

#include "api/http/Router.h"
#include "platform/log/Log.h"

namespace kampus::api {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using boost::beast::error_code;

constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

// Beast's HTTP errors share one category: any of them on a read is a request we refuse to parse.
bool isParseError(const error_code& ec) {
    return ec.category() == http::make_error_code(http::error::bad_target).category();
}

// The route a target names: its path without the query, URL-decoded, without the leading "/".
std::string routePath(std::string_view target) {
    // Decoded as for Request::path below, with "+" left alone. "/play/api/token.php?x=1" gives
    // "play/api/token.php", the form in which the router is asked for limits.
    const std::string path = httplib::detail::decode_url(std::string(target.substr(0, target.find('?'))), false);
    return path.empty() ? path : path.substr(1);
}

// The request in the form the routes read (cpp-httplib's request record).
httplib::Request toRouteRequest(http::request<http::string_body>&& in, const std::string& address, int port) {
    httplib::Request out;
    out.method = std::string(in.method_string());
    out.target = std::string(in.target());
    out.path = httplib::detail::decode_url(out.target.substr(0, out.target.find('?')), false);
    out.version = in.version() == 10 ? "HTTP/1.0" : "HTTP/1.1";
    // Repeated headers are kept as separate entries, which lets bearerToken() notice a second
    // Authorization header.
    for (const auto& field : in) out.headers.emplace(std::string(field.name_string()), std::string(field.value()));
    out.body = std::move(in.body());
    out.remote_addr = address;
    out.remote_port = port;
    return out;
}

}  // namespace

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, Services services, std::function<void()> onEnd)
    : socket_(std::move(socket)), timer_(socket_.get_executor()), services_(services), onEnd_(std::move(onEnd)) {
    error_code ec;
    const auto peer = socket_.remote_endpoint(ec);
    // The peer may already be gone; the address then stays empty and the first read reports the
    // failure.
    if (!ec) {
        peerAddress_ = peer.address().to_string();
        peerPort_ = peer.port();
    }
    socket_.set_option(asio::ip::tcp::no_delay(true), ec);
}

HttpConnection::~HttpConnection() {
    if (onEnd_) onEnd_();
}

void HttpConnection::serve() {
    // shared_from_this() needs an owning shared pointer, so serve() and refuse() can be called
    // only after construction, on an object held by one.
    asio::post(socket_.get_executor(), [self = shared_from_this()] { self->waitForRequest(); });
}

void HttpConnection::refuse(int status) {
    asio::post(socket_.get_executor(), [self = shared_from_this(), status] { self->write(Router::refusal(status), false); });
}

void HttpConnection::expireAt(Clock::time_point deadline) {
    deadline_ = deadline;
    timedOut_ = false;
    // Setting a new expiry cancels the previous wait, whose handler then ends with an error and
    // does nothing.
    timer_.expires_at(deadline);
    timer_.async_wait([self = shared_from_this()](error_code ec) {
        // A wait that completed just before being re-armed must not cut the next operation short.
        if (ec || Clock::now() < self->deadline_) return;
        self->timedOut_ = true;
        error_code ignored;
        // Cancelling makes the pending socket operation finish with an error; timedOut_ is set
        // first so that statusFor() can tell this from a peer that left.
        self->socket_.cancel(ignored);
    });
}

void HttpConnection::waitForRequest() {
    // Bytes read beyond the previous request stay in buffer_. Waiting on the socket for them could
    // idle until the timeout although the request has arrived.
    if (buffer_.size() > 0) return readHeader();  // the next request is already here
    expireAt(Clock::now() + services_.limits.keepAliveTimeout);
    socket_.async_read_some(buffer_.prepare(4096), [self = shared_from_this()](error_code ec, std::size_t n) {
        if (ec) return self->close();  // the peer left, or stayed idle too long
        self->buffer_.commit(n);
        self->readHeader();
    });
}

void HttpConnection::readHeader() {
    // A Beast parser handles a single message, so each request gets a fresh one, while buffer_
    // carries over.
    parser_.emplace();
    parser_->header_limit(std::uint32_t(kMaxHeaderBytes));
    // The route, and with it the body limit, is known once the head is in; until then the largest.
    parser_->body_limit(services_.router.largestBodyLimit());
    expireAt(Clock::now() + services_.limits.headerTimeout);
    http::async_read_header(socket_, buffer_, *parser_,
                            [self = shared_from_this()](error_code ec, std::size_t) { self->onHeader(ec); });
}

int HttpConnection::statusFor(error_code ec) const {
    if (timedOut_) return 408;
    if (ec == http::error::body_limit) return 413;
    if (ec == http::error::header_limit) return 431;
    // The peer ended the stream, so 0 tells the caller to close without an answer. This must come
    // before isParseError(), because these codes share its category and would turn into 400.
    if (ec == http::error::partial_message || ec == http::error::end_of_stream) return 0;
    if (isParseError(ec)) return 400;
    return 0;
}

void HttpConnection::onHeader(error_code ec) {
    if (ec) {
        const int status = statusFor(ec);
        return status ? write(Router::refusal(status), false) : close();
    }
    const auto& head = parser_->get();
    if (head.target().size() > kMaxTargetBytes) return write(Router::refusal(414), false);
    const std::string path = routePath(std::string_view(head.target().data(), head.target().size()));
    const std::size_t bodyLimit = services_.router.bodyLimit(path);
    uploadBody_ = services_.router.takesUploads(path);
    // A declared length is refused before any of the body is read; a chunked body has none and is
    // held to the limit set below while it arrives.
    if (const auto length = parser_->content_length(); length && *length > bodyLimit) {
        return write(Router::refusal(413), false);
    }
    parser_->body_limit(bodyLimit);
    // A body length two hops could read differently (a coding other than chunked last) is refused,
    // as is a body whose end we cannot know.
    if (head.count(http::field::transfer_encoding) && !parser_->chunked()) {
        return write(Router::refusal(400), false);
    }
    bodyStart_ = Clock::now();
    bodyReceived_ = 0;
    const auto expect = head[http::field::expect];
    // The interim answer is sent only if the client is still holding its body back; once body
    // bytes are in the buffer it would be pointless.
    if (!parser_->is_done() && buffer_.size() == 0 && head.version() == 11 &&
        boost::beast::iequals(expect, "100-continue")) {
        expireAt(Clock::now() + services_.limits.writeTimeout);
        return asio::async_write(socket_, asio::buffer(kContinue.data(), kContinue.size()),
                                 [self = shared_from_this()](error_code ec, std::size_t) {
                                     if (ec) return self->close();
                                     self->readBody();
                                 });
    }
    readBody();
}

HttpConnection::Clock::time_point HttpConnection::bodyDeadline() const {
    const auto& limits = services_.limits;
    auto allowed = std::chrono::duration_cast<Clock::duration>(uploadBody_ ? limits.uploadBodyTimeout : limits.bodyTimeout);
    if (limits.minBodyRate > 0) {
        // The time allowed grows with the bytes received: at a minimum rate of 1000 bytes per
        // second, 5000 bytes earn 5 seconds on top of the grace. The fixed body timeout remains
        // the ceiling, and a rate of 0 leaves only that.
        const auto earned = std::chrono::duration_cast<Clock::duration>(
            limits.bodyRateGrace + std::chrono::milliseconds(bodyReceived_ * 1000 / limits.minBodyRate));
        allowed = std::min(allowed, earned);
    }
    return bodyStart_ + allowed;
}

void HttpConnection::readBody() {
    if (parser_->is_done()) return dispatch();
    // Re-armed for each read, but counted from bodyStart_, so small pieces do not restart the
    // clock.
    expireAt(bodyDeadline());
    http::async_read_some(socket_, buffer_, *parser_,
                          [self = shared_from_this()](error_code ec, std::size_t n) { self->onBody(ec, n); });
}

void HttpConnection::onBody(error_code ec, std::size_t consumed) {
    if (ec) {
        const int status = statusFor(ec);
        return status ? write(Router::refusal(status), false) : close();
    }
    bodyReceived_ += consumed;
    readBody();
}

void HttpConnection::dispatch() {
    // No deadline runs while the worker computes; write() arms the next one.
    timer_.cancel();
    // Both facts are read before release() moves the message out of the parser.
    const bool keepAlive = parser_->keep_alive();
    const bool headOnly = parser_->get().method() == http::verb::head;
    auto request = std::make_shared<httplib::Request>(toRouteRequest(parser_->release(), peerAddress_, peerPort_));
    parser_.reset();
    asio::post(services_.workers, [self = shared_from_this(), request, keepAlive, headOnly] {
        httplib::Response answer;
        try {
            answer = self->services_.router.respond(*request);
        } catch (...) {
            Log::Error("unexpected failure while answering " + request->path);
            // An exception that escapes the router still becomes a 500, so the client gets an
            // answer and the connection goes on.
            answer = Router::refusal(500);
        }
        asio::post(self->socket_.get_executor(), [self, answer = std::move(answer), keepAlive, headOnly]() mutable {
            self->write(std::move(answer), keepAlive, headOnly);
        });
    });
}

void HttpConnection::write(httplib::Response answer, bool keepAlive, bool headOnly) {
    // Kept in a member because async_write only refers to the response, which must stay alive
    // until the handler runs.
    answer_ = std::make_shared<http::response<http::string_body>>();
    auto& res = *answer_;
    res.version(11);
    res.result(unsigned(answer.status));
    // insert() adds rather than replaces, so a header that occurs twice is sent twice.
    for (const auto& [name, value] : answer.headers) res.insert(name, value);
    res.keep_alive(keepAlive);
    if (headOnly) {
        // The head of the GET answer: its length, no body.
        res.content_length(answer.body.size());
    } else {
        res.body() = std::move(answer.body);
        res.prepare_payload();
    }
    expireAt(Clock::now() + services_.limits.writeTimeout);
    http::async_write(socket_, res, [self = shared_from_this(), keepAlive](error_code ec, std::size_t) {
        self->answer_.reset();
        if (ec) return self->close();
        keepAlive ? self->waitForRequest() : self->lingerThenClose();
    });
}

void HttpConnection::lingerThenClose() {
    // Closing with unread bytes would send a reset that can destroy the answer before the peer
    // reads it: stop sending, read until the peer closes too (or the linger time is up), then close.
    error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    // Armed once for the whole drain. drain() does not extend it, so a peer that keeps sending
    // cannot hold the connection open past the linger time.
    expireAt(Clock::now() + services_.limits.lingerTimeout);
    drain();
}

void HttpConnection::drain() {
    socket_.async_read_some(asio::buffer(scratch_), [self = shared_from_this()](error_code ec, std::size_t) {
        if (ec) return self->close();
        self->drain();
    });
}

void HttpConnection::close() {
    // Cancelling the timer ends its wait, which would otherwise keep the connection object alive
    // until the deadline.
    timer_.cancel();
    error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
}

}  // namespace kampus::api
