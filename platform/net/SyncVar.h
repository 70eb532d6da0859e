// A synchronised variable of a NetworkBehaviour: written on the server only, read by every copy.
// Changes are batched per object and sent at most every 0.1 s on the reliable channel; clients that
// join later receive the current value with the object. Readers poll; there is no change handler.
//
// Trap: Set() on a networked client copy is refused (logged) — the server's value would overwrite it.
// Before the object is networked (a scene builder setting initial values) Set() just stores.
#pragma once

#include "platform/net/NetTypes.h"
#include "platform/net/Stream.h"

namespace kampus::net {

class NetworkBehaviour;

class SyncVarBase {
public:
    virtual ~SyncVarBase() = default;
    SyncVarBase(const SyncVarBase&) = delete;
    SyncVarBase& operator=(const SyncVarBase&) = delete;

    std::uint8_t index() const { return index_; }
    bool dirty() const { return dirty_; }
    void clearDirty() { dirty_ = false; }

    virtual bool write(WriteStream& s) const = 0;
    // Reads a value sent by the server; false (and no change) when it does not decode. With
    // `apply` false it only checks, so a whole message can be checked before any value changes.
    virtual bool read(ReadStream& s, bool apply) = 0;

protected:
    explicit SyncVarBase(NetworkBehaviour& owner);
    // True where this copy may write (the server, or not networked yet); logs when refused.
    bool mayWrite() const;
    void markDirty();

private:
    NetworkBehaviour& owner_;
    std::uint8_t index_ = 0;
    bool dirty_ = false;
};

template <NetValue T>
class SyncVar : public SyncVarBase {
    // An object argument is found again only when a call is received; a stored one would go stale.
    static_assert(!std::is_same_v<T, ObjectRef>, "ObjectRef is for call arguments");
public:
    explicit SyncVar(NetworkBehaviour* owner, T initial = T{}) : SyncVarBase(*owner), value_(std::move(initial)) {}

    const T& value() const { return value_; }
    operator const T&() const { return value_; }

    void Set(const T& v) {
        if (!mayWrite()) return;
        if (v == value_) return;
        value_ = v;
        markDirty();
    }

    bool write(WriteStream& s) const override {
        T copy = value_;
        return serializeValue(s, copy);
    }
    bool read(ReadStream& s, bool apply) override {
        T v{};
        if (!serializeValue(s, v)) return false;
        if (apply) value_ = std::move(v);
        return true;
    }

private:
    T value_;
};

}  // namespace kampus::net
