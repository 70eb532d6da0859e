// The browser build's WebSocket client: the page's own WebSocket (emscripten's binding), one binary
// frame per message as with the desktop's Beast client, both channels on the one ordered stream.
// The browser calls back between frames; events wait in the inbox for poll().
#include <emscripten.h>
#include <emscripten/websocket.h>

#include <algorithm>
#include <unordered_set>

#include "platform/log/Log.h"
#include "platform/net/WebSocketTransport.h"

namespace kampus::net {

struct WebSocketClientTransport::Impl {
    // The browser may still call back for a socket whose transport is gone (its close event comes
    // later): callbacks act only for transports that still exist.
    static std::unordered_set<const Impl*>& live() {
        static std::unordered_set<const Impl*> set;
        return set;
    }
    static Impl* alive(void* self) { return live().count(static_cast<const Impl*>(self)) ? static_cast<Impl*>(self) : nullptr; }

    Impl() { live().insert(this); }
    ~Impl() {
        close();
        live().erase(this);
    }

    EMSCRIPTEN_WEBSOCKET_T socket = 0;
    bool open = false;
    bool ended = false;          // a Disconnected event was queued, or we left
    double deadlineMs = 0;       // the connection attempt gives up here
    std::vector<TransportEvent> inbox;

    void end() {
        if (ended) return;
        ended = true;
        inbox.push_back({TransportEvent::Kind::Disconnected, 0, {}});
        close();
    }
    void close() {
        if (!socket) return;
        emscripten_websocket_close(socket, 1000, "");
        emscripten_websocket_delete(socket);
        socket = 0;
        open = false;
    }

    static EM_BOOL onOpen(int, const EmscriptenWebSocketOpenEvent*, void* self) {
        Impl* alive = Impl::alive(self);
        if (!alive || alive->ended) return EM_TRUE;
        Impl& impl = *alive;
        impl.open = true;
        impl.inbox.push_back({TransportEvent::Kind::Connected, 0, {}});
        return EM_TRUE;
    }
    static EM_BOOL onMessage(int, const EmscriptenWebSocketMessageEvent* e, void* self) {
        Impl* alive = Impl::alive(self);
        if (!alive || alive->ended) return EM_TRUE;
        Impl& impl = *alive;
        // Text frames are no message of ours: the server never sends them.
        if (e->isText) {
            impl.end();
            return EM_TRUE;
        }
        impl.inbox.push_back({TransportEvent::Kind::Data, 0, std::vector<std::uint8_t>(e->data, e->data + e->numBytes)});
        return EM_TRUE;
    }
    static EM_BOOL onClosed(int, const void*, void* self) {
        if (Impl* impl = Impl::alive(self)) impl->end();
        return EM_TRUE;
    }
};

WebSocketClientTransport::WebSocketClientTransport() : impl_(std::make_shared<Impl>()) {}

WebSocketClientTransport::~WebSocketClientTransport() = default;

bool WebSocketClientTransport::connect(const std::string& host, std::uint16_t port, double timeoutSeconds) {
    if (!emscripten_websocket_is_supported()) {
        Log::Error("this browser has no WebSocket");
        return false;
    }
    // An address with a colon is IPv6 and goes in brackets.
    const std::string hostPart = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    const std::string url = "ws://" + hostPart + ":" + std::to_string(port) + "/";
    EmscriptenWebSocketCreateAttributes attributes;
    emscripten_websocket_init_create_attributes(&attributes);
    attributes.url = url.c_str();
    attributes.protocols = nullptr;  // the scene server names no subprotocol
    attributes.createOnMainThread = EM_TRUE;
    const EMSCRIPTEN_WEBSOCKET_T socket = emscripten_websocket_new(&attributes);
    if (socket <= 0) {
        Log::Warn("cannot open a WebSocket to " + url);
        return false;
    }
    impl_->socket = socket;
    impl_->deadlineMs = emscripten_get_now() + std::max(1.0, timeoutSeconds * 1000.0);
    Impl* self = impl_.get();
    emscripten_websocket_set_onopen_callback(socket, self, &Impl::onOpen);
    emscripten_websocket_set_onmessage_callback(socket, self, &Impl::onMessage);
    emscripten_websocket_set_onerror_callback(socket, self, [](int, const EmscriptenWebSocketErrorEvent* e, void* s) {
        return Impl::onClosed(0, e, s);
    });
    emscripten_websocket_set_onclose_callback(socket, self, [](int, const EmscriptenWebSocketCloseEvent* e, void* s) {
        return Impl::onClosed(0, e, s);
    });
    return true;
}

void WebSocketClientTransport::disconnect() {
    impl_->ended = true;
    impl_->close();
    impl_->inbox.clear();
}

void WebSocketClientTransport::poll(std::vector<TransportEvent>& out) {
    if (!impl_->open && !impl_->ended && impl_->socket && emscripten_get_now() >= impl_->deadlineMs) impl_->end();
    for (auto& event : impl_->inbox) out.push_back(std::move(event));
    impl_->inbox.clear();
}

void WebSocketClientTransport::send(std::span<const std::uint8_t> data, Channel) {
    if (!impl_->open || data.empty()) return;
    std::vector<std::uint8_t> copy(data.begin(), data.end());  // the binding takes a mutable pointer
    if (emscripten_websocket_send_binary(impl_->socket, copy.data(), std::uint32_t(copy.size())) != EMSCRIPTEN_RESULT_SUCCESS)
        impl_->end();
}

// The browser delivers frames between our frames; a page never blocks waiting for them.
void WebSocketClientTransport::waitIo(int) {}

}  // namespace kampus::net
