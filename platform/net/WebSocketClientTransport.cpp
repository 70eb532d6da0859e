// Boost 1.74's Asio uses std::exchange without including <utility> under C++20.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <thread>

#include "platform/log/Log.h"
#include "platform/net/Inbox.h"
#include "platform/net/WebSocketTransport.h"

namespace kampus::net {
namespace {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

constexpr std::size_t kMaxQueuedBytes = 8u << 20;
}  // namespace

// Everything but the constructor, poll and waitIo runs on the I/O thread.
struct WebSocketClientTransport::Impl {
    asio::io_context ioc;
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(ioc);
    tcp::resolver resolver{ioc};
    websocket::stream<beast::tcp_stream> ws{ioc};
    asio::steady_timer deadline{ioc};
    beast::flat_buffer buffer;
    std::deque<std::vector<std::uint8_t>> queue;
    std::size_t queuedBytes = 0;
    std::thread thread;
    Inbox inbox;
    std::string host;
    std::uint16_t port = 0;
    std::chrono::milliseconds timeout{3000};
    bool open = false;
    bool finished = false;
    bool silent = false;

    // One deadline spans name lookup, TCP connect and handshake; whichever step fails first, or
    // the timer, ends the attempt through fail().
    void begin() {
        deadline.expires_after(timeout);
        deadline.async_wait([this](beast::error_code ec) {
            if (!ec && !open) fail();
        });
        resolver.async_resolve(host, std::to_string(port), [this](beast::error_code ec, tcp::resolver::results_type r) {
            if (ec) return fail();
            beast::get_lowest_layer(ws).async_connect(r, [this](beast::error_code ec2, const tcp::endpoint&) {
                if (ec2) return fail();
                onConnected();
            });
        });
    }

    void onConnected() {
        websocket::stream_base::timeout timeouts = websocket::stream_base::timeout::suggested(beast::role_type::client);
        timeouts.handshake_timeout = timeout;
        timeouts.idle_timeout = std::chrono::seconds(30);
        // The suggested client settings send no pings; with them a quiet but healthy connection
        // outlives the 30 second idle limit.
        timeouts.keep_alive_pings = true;
        ws.set_option(timeouts);
        ws.read_message_max(kMaxMessageBytes);
        ws.binary(true);
        ws.async_handshake(host + ":" + std::to_string(port), "/", [this](beast::error_code ec) {
            // The handshake may succeed just after the deadline has run fail(); checking finished
            // keeps a closed connection from being reported as Connected.
            if (ec || finished) return fail();
            open = true;
            deadline.cancel();
            inbox.push({TransportEvent::Kind::Connected, 0, {}});
            read();
        });
    }

    void read() {
        ws.async_read(buffer, [this](beast::error_code ec, std::size_t) {
            if (ec) return fail();
            const auto data = buffer.data();
            const auto* p = static_cast<const std::uint8_t*>(data.data());
            inbox.push({TransportEvent::Kind::Data, 0, std::vector<std::uint8_t>(p, p + data.size())});
            // Without this the next event would repeat old bytes: a 10-byte message followed by a
            // 5-byte one would arrive as 15.
            buffer.consume(buffer.size());
            read();
        });
    }

    // Writes on one stream must not overlap, so only a message that finds the queue empty starts
    // write(). Of three quick sends the first starts it, and each completion starts the next.
    void send(std::vector<std::uint8_t> data) {
        if (!open) return;
        queuedBytes += data.size();
        queue.push_back(std::move(data));
        if (queuedBytes > kMaxQueuedBytes) return fail();
        if (queue.size() == 1) write();
    }

    void write() {
        // The buffer only points at the front message, which therefore stays queued until its
        // write completes; push_back on a deque does not move it.
        ws.async_write(asio::buffer(queue.front()), [this](beast::error_code ec, std::size_t) {
            if (ec) return fail();
            queuedBytes -= queue.front().size();
            queue.pop_front();
            if (!queue.empty()) write();
        });
    }

    // Closing the socket makes pending operations complete with an error and call this again;
    // finished turns those calls into no-ops, so at most one Disconnected is queued.
    void fail() {
        if (finished) return;
        finished = true;
        open = false;
        deadline.cancel();
        resolver.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
        if (!silent) inbox.push({TransportEvent::Kind::Disconnected, 0, {}});
    }
};

WebSocketClientTransport::WebSocketClientTransport() = default;
WebSocketClientTransport::~WebSocketClientTransport() { disconnect(); }

// True means only that the attempt has started; the outcome comes through poll(). After a failure
// impl_ is still set, so disconnect() must come before another connect().
bool WebSocketClientTransport::connect(const std::string& host, std::uint16_t port, double timeoutSeconds) {
    if (impl_) return false;
    auto impl = std::make_shared<Impl>();
    impl->host = host;
    impl->port = port;
    // 2.5 seconds become 2500 ms; zero or a negative value becomes 1 ms.
    impl->timeout = std::chrono::milliseconds(long(std::max(1.0, timeoutSeconds * 1000.0)));
    Impl* raw = impl.get();
    asio::post(raw->ioc, [raw] { raw->begin(); });
    raw->thread = std::thread([raw] { raw->ioc.run(); });
    impl_ = std::move(impl);
    return true;
}

// Handlers hold a bare pointer to Impl, so the thread is joined before Impl is released. Events
// not yet polled are lost with the inbox.
void WebSocketClientTransport::disconnect() {
    if (!impl_) return;
    Impl* impl = impl_.get();
    asio::post(impl->ioc, [impl] {
        impl->silent = true;
        impl->fail();
        impl->ioc.stop();
    });
    impl->thread.join();
    impl_.reset();
}

void WebSocketClientTransport::poll(std::vector<TransportEvent>& out) {
    if (impl_) impl_->inbox.takeAll(out);
}

void WebSocketClientTransport::send(std::span<const std::uint8_t> data, Channel) {
    if (!impl_) return;
    Impl* impl = impl_.get();
    asio::post(impl->ioc, [impl, bytes = std::vector<std::uint8_t>(data.begin(), data.end())]() mutable {
        impl->send(std::move(bytes));
    });
}

void WebSocketClientTransport::waitIo(int ms) {
    if (impl_ && ms > 0) impl_->inbox.wait(ms);
}

}  // namespace kampus::net
