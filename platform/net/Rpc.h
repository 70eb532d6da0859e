// Server calls (client to the server's copy) and observers calls (server to every observing client)
// declared as members of a NetworkBehaviour; see NetworkBehaviour.h for the declaration pattern.
//
// Traps:
// - A ServerRpc that requires ownership is not sent by a client that does not own the object, and
//   the server drops it if it arrives anyway. The handler reads the sender with CallerId().
// - ObserversRpc is reliable and unbuffered: clients that join later never see earlier calls.
// - Arguments are read completely before the handler runs; a call that does not decode disconnects
//   its sender and runs nothing. ObjectRef arguments are found on this side first (see ObjectRef.h).
#pragma once

#include <concepts>
#include <functional>
#include <span>
#include <tuple>
#include <vector>

#include "platform/net/NetTypes.h"
#include "platform/net/ObjectRef.h"
#include "platform/net/Stream.h"

namespace kampus::net {

class NetworkBehaviour;

enum class RpcKind : std::uint8_t { Server, Observers };

// How a received call went: its handler ran, its arguments did not decode, or an object argument
// was missing or (ObjectArgs::OwnedByCaller) not the caller's, so the handler did not run.
enum class InvokeResult { Ran, Malformed, Refused };

class RpcBase {
public:
    virtual ~RpcBase() = default;
    RpcBase(const RpcBase&) = delete;
    RpcBase& operator=(const RpcBase&) = delete;

    RpcKind kind() const { return kind_; }
    RequireOwnership requireOwnership() const { return ownership_; }
    ObjectArgs objectArgs() const { return objectArgs_; }
    std::uint8_t index() const { return index_; }
    NetworkBehaviour& behaviour() const { return owner_; }

    // Decodes the arguments from `payload` (all of it), finds the objects they name and runs the
    // handler; nothing ran unless it answers Ran.
    virtual InvokeResult invoke(std::span<const std::uint8_t> payload) = 0;

protected:
    RpcBase(NetworkBehaviour& owner, RpcKind kind, RequireOwnership ownership, ObjectArgs objectArgs = ObjectArgs::MustExist);
    // Hands encoded arguments to the layer (sends, or logs why not).
    void dispatch(std::vector<std::uint8_t> payload);
    // Finds a received argument's object on this side; false when it is not here (or, on the server
    // under OwnedByCaller, not the caller's).
    bool resolve(ObjectRef& ref) const;
    template <class T>
    bool resolve(T&) const { return true; }  // arguments of every other type

private:
    NetworkBehaviour& owner_;
    RpcKind kind_;
    RequireOwnership ownership_;
    ObjectArgs objectArgs_;
    std::uint8_t index_ = 0;
};

namespace detail {
template <class... Args>
bool encodeArgs(std::vector<std::uint8_t>& out, const Args&... args) {
    WriteStream s(out);
    std::tuple<Args...> copy(args...);
    return std::apply([&](auto&... a) { return (serializeValue(s, a) && ...); }, copy);
}
template <class... Args>
bool decodeArgs(std::span<const std::uint8_t> payload, std::tuple<Args...>& out) {
    ReadStream s(payload);
    const bool ok = std::apply([&](auto&... a) { return (serializeValue(s, a) && ...); }, out);
    return ok && s.atEnd();
}
}  // namespace detail

template <RpcKind Kind, NetValue... Args>
class BasicRpc : public RpcBase {
public:
    template <class T, class C, class... P>
        requires std::derived_from<T, C> && std::derived_from<T, NetworkBehaviour> && (sizeof...(P) == sizeof...(Args))
    BasicRpc(T* self, void (C::*fn)(P...), RequireOwnership ownership, ObjectArgs objectArgs = ObjectArgs::MustExist)
        : RpcBase(*self, Kind, ownership, objectArgs), handler_([self, fn](Args&... a) { (self->*fn)(a...); }) {}

    // Sends the call (see the traps in the file header for who may call it).
    void operator()(const Args&... args) {
        std::vector<std::uint8_t> payload;
        if (!detail::encodeArgs(payload, args...)) return;  // a non-finite float or an over-long string
        dispatch(std::move(payload));
    }

    InvokeResult invoke(std::span<const std::uint8_t> payload) override {
        std::tuple<Args...> args;
        if (!detail::decodeArgs(payload, args)) return InvokeResult::Malformed;
        if (!std::apply([this](auto&... a) { return (resolve(a) && ...); }, args)) return InvokeResult::Refused;
        std::apply(handler_, args);
        return InvokeResult::Ran;
    }

private:
    std::function<void(Args&...)> handler_;
};

template <NetValue... Args>
class ServerRpc : public BasicRpc<RpcKind::Server, Args...> {
public:
    template <class T, class C, class... P>
    ServerRpc(T* self, void (C::*fn)(P...), RequireOwnership ownership = RequireOwnership::Yes,
              ObjectArgs objectArgs = ObjectArgs::MustExist)
        : BasicRpc<RpcKind::Server, Args...>(self, fn, ownership, objectArgs) {}
};

template <NetValue... Args>
class ObserversRpc : public BasicRpc<RpcKind::Observers, Args...> {
public:
    template <class T, class C, class... P>
    ObserversRpc(T* self, void (C::*fn)(P...)) : BasicRpc<RpcKind::Observers, Args...>(self, fn, RequireOwnership::No) {}
};

}  // namespace kampus::net
