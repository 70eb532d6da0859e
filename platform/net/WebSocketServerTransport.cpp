// Boost 1.74's Asio uses std::exchange without including <utility> under C++20.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <deque>
#include <map>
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

// A client that does not read what we send is dropped once this much waits for it.
constexpr std::size_t kMaxQueuedBytes = 8u << 20;

struct Session;

}  // namespace

struct WebSocketServerTransport::Impl {
    asio::io_context ioc;
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(ioc);
    tcp::acceptor acceptor{ioc};
    std::thread thread;
    Inbox inbox;
    std::uint16_t port = 0;
    int maxPeers = 0;
    int maxPerAddress = 0;
    // I/O thread only:
    std::map<std::uint32_t, std::shared_ptr<Session>> sessions;
    std::map<asio::ip::address, int> perAddress;  // open sockets, handshake or not
    // Starts at 1 because a Session's id of 0 means it has not been admitted as a peer.
    std::uint32_t nextId = 1;

    void accept();
    void admit(tcp::socket socket);
};

namespace {

// One accepted socket. The handler of each pending operation holds a shared_ptr to it, so it can
// outlive its entry in the sessions map until the last handler is done. Its queue and flags, and
// the Impl maps it changes, belong to the I/O thread and need no lock.
struct Session : std::enable_shared_from_this<Session> {
    Session(WebSocketServerTransport::Impl& s, tcp::socket socket, asio::ip::address from)
        : server(s), ws(std::move(socket)), address(from) {}

    WebSocketServerTransport::Impl& server;
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
    asio::ip::address address;
    std::deque<std::vector<std::uint8_t>> queue;
    std::size_t queuedBytes = 0;
    std::uint32_t id = 0;
    bool closed = false;
    bool silent = false;  // closed by the main thread: it needs no event

    void start() {
        websocket::stream_base::timeout timeouts = websocket::stream_base::timeout::suggested(beast::role_type::server);
        timeouts.handshake_timeout = std::chrono::seconds(10);
        timeouts.idle_timeout = std::chrono::seconds(30);
        ws.set_option(timeouts);
        ws.read_message_max(kMaxMessageBytes);
        ws.binary(true);
        ws.async_accept([self = shared_from_this()](beast::error_code ec) { self->onAccept(ec); });
    }

    // maxPeers is checked after the handshake, since sessions holds only finished ones; the
    // per-address count was taken earlier, in admit(). A refused socket still has id 0, so close()
    // gives back its address slot without queueing an event.
    void onAccept(beast::error_code ec) {
        if (ec) return close();
        if (int(server.sessions.size()) >= server.maxPeers) return close();
        id = server.nextId++;
        server.sessions[id] = shared_from_this();
        server.inbox.push({TransportEvent::Kind::Connected, id, {}});
        read();
    }

    void read() {
        ws.async_read(buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->close();
            const auto data = self->buffer.data();
            const auto* p = static_cast<const std::uint8_t*>(data.data());
            self->server.inbox.push({TransportEvent::Kind::Data, self->id, std::vector<std::uint8_t>(p, p + data.size())});
            self->buffer.consume(self->buffer.size());
            self->read();
        });
    }

    // Only a message that finds the queue empty starts write(); completions start the rest, so
    // writes never overlap. With 8388600 bytes waiting, another 8 still fit exactly, while 9 close
    // the session.
    void send(std::vector<std::uint8_t> data) {
        if (closed) return;
        queuedBytes += data.size();
        queue.push_back(std::move(data));
        if (queuedBytes > kMaxQueuedBytes) return close();
        if (queue.size() == 1) write();
    }

    void write() {
        ws.async_write(asio::buffer(queue.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->close();
            self->queuedBytes -= self->queue.front().size();
            self->queue.pop_front();
            if (!self->queue.empty()) self->write();
        });
    }

    // Several failing operations may call this, but the body runs once, so the address count drops
    // once per socket. The entry is erased at zero to keep the map from growing with past
    // addresses. Disconnected is queued only for a session found in the map, so a peer never
    // announced as Connected is not announced as gone.
    void close() {
        if (closed) return;
        closed = true;
        if (--server.perAddress[address] <= 0) server.perAddress.erase(address);
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
        if (id && server.sessions.erase(id) && !silent) server.inbox.push({TransportEvent::Kind::Disconnected, id, {}});
    }
};

}  // namespace

void WebSocketServerTransport::Impl::accept() {
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        // Returning without a new accept() ends the chain once stop() has closed the acceptor.
        if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
        if (!ec) admit(std::move(socket));
        accept();
    });
}

// Counted from the TCP accept on, so sockets that never finish the handshake count as well.
void WebSocketServerTransport::Impl::admit(tcp::socket socket) {
    beast::error_code ec;
    // The peer may already be gone; then there is no address to count, and the socket closes as it
    // goes out of scope.
    const auto from = socket.remote_endpoint(ec).address();
    if (ec) return;
    int& open = perAddress[from];
    if (open >= maxPerAddress) {
        socket.close(ec);
        return;
    }
    // Session::close() takes this one back, so it must be counted before start() can lead there.
    ++open;
    std::make_shared<Session>(*this, std::move(socket), from)->start();
}

WebSocketServerTransport::WebSocketServerTransport() = default;
WebSocketServerTransport::~WebSocketServerTransport() { stop(); }

namespace {

// Every WebSocket peer holds a file descriptor, and many systems start processes with a soft limit
// of 1024: raise it towards the hard limit so the connection limit, not the descriptors, decides.
void allowDescriptorsFor(int peers) {
    constexpr rlim_t kSpare = 64;  // the process's own files, the UDP socket, the acceptor
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    // For 2000 peers 2064 descriptors are wanted. From a soft limit of 1024, a hard limit of 4096
    // allows all 2064, but one of 1500 allows only 1500, and the shortfall is logged.
    const rlim_t wanted = rlim_t(peers) + kSpare;
    if (limit.rlim_cur >= wanted) return;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur < wanted)
        Log::Warn("only " + std::to_string(limit.rlim_cur) + " open files allowed: fewer WebSocket peers than " +
                  std::to_string(peers) + " fit");
}

}  // namespace

// False when already started or when the port cannot be opened; in the second case impl_ stays
// unset, so start() may be tried again.
bool WebSocketServerTransport::start(std::uint16_t port, int maxPeers, int maxPerAddress) {
    if (impl_) return false;
    allowDescriptorsFor(maxPeers);
    auto impl = std::make_shared<Impl>();
    impl->maxPeers = maxPeers;
    // At least 1, so the fresh count of 0 for a new address passes the check in admit() and leaves
    // no entry without a socket.
    impl->maxPerAddress = std::max(1, maxPerAddress);
    beast::error_code ec;
    const tcp::endpoint endpoint(asio::ip::address_v4::any(), port);
    impl->acceptor.open(endpoint.protocol(), ec);
    if (!ec) impl->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) impl->acceptor.bind(endpoint, ec);
    if (!ec) impl->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        Log::Error("WebSocket port " + std::to_string(port) + " could not be bound: " + ec.message());
        return false;
    }
    // With port 0 the system picks a free one; this reads back the real number for port().
    impl->port = impl->acceptor.local_endpoint().port();
    impl->accept();
    impl->thread = std::thread([raw = impl.get()] { raw->ioc.run(); });
    impl_ = std::move(impl);
    return true;
}

// Sessions are closed on the I/O thread, which owns them. Its handlers use a bare Impl pointer, so
// join() must come before reset().
void WebSocketServerTransport::stop() {
    if (!impl_) return;
    Impl* impl = impl_.get();
    asio::post(impl->ioc, [impl] {
        beast::error_code ignored;
        impl->acceptor.close(ignored);
        // close() erases from the member map, which would break a loop running over it, so the
        // loop gets a map of its own.
        auto sessions = std::move(impl->sessions);
        for (auto& [id, s] : sessions) {
            s->silent = true;
            s->close();
        }
        impl->ioc.stop();
    });
    impl->thread.join();
    impl_.reset();
}

std::uint16_t WebSocketServerTransport::port() const { return impl_ ? impl_->port : 0; }

void WebSocketServerTransport::poll(std::vector<TransportEvent>& out) {
    if (impl_) impl_->inbox.takeAll(out);
}

void WebSocketServerTransport::send(std::uint32_t peer, std::span<const std::uint8_t> data, Channel) {
    if (!impl_) return;
    Impl* impl = impl_.get();
    // The lookup waits for the I/O thread, where sessions may be touched; bytes for a peer already
    // gone are dropped.
    asio::post(impl->ioc, [impl, peer, bytes = std::vector<std::uint8_t>(data.begin(), data.end())]() mutable {
        auto it = impl->sessions.find(peer);
        if (it != impl->sessions.end()) it->second->send(std::move(bytes));
    });
}

// The caller gets no Disconnected event for a peer it drops itself.
void WebSocketServerTransport::disconnect(std::uint32_t peer) {
    if (!impl_) return;
    Impl* impl = impl_.get();
    asio::post(impl->ioc, [impl, peer] {
        auto it = impl->sessions.find(peer);
        if (it == impl->sessions.end()) return;
        // This copy keeps the session alive while close() erases its map entry.
        auto session = it->second;
        session->silent = true;
        session->close();
    });
}

void WebSocketServerTransport::waitIo(int ms) {
    if (impl_ && ms > 0) impl_->inbox.wait(ms);
}

}  // namespace kampus::net
