// A network object as an argument of a server or observers call: it travels as the object's id and
// is found again on the receiving side before the handler runs, so a handler never sees an id it
// must look up (and check) itself.
//
//   ServerRpc<ObjectRef> SitOn{this, &Seat::OnSitOn, RequireOwnership::No, ObjectArgs::OwnedByCaller};
//   void OnSitOn(ObjectRef player) { … player.get() is the caller's own object … }
//   SitOn(ObjectRef(*player.GetComponent<NetworkObject>()));
//
// Trap: a call naming an object that the receiving side does not hold (never was, or gone) is
// dropped; on the server it counts like a call on an object the caller may not drive, and so does a
// call declared OwnedByCaller that names an object the caller does not own.
#pragma once

#include <cstdint>

#include "platform/net/Stream.h"

namespace kampus::net {

class NetworkObject;

// What a call asks of the objects its arguments name (on the server).
enum class ObjectArgs { MustExist, OwnedByCaller };

struct ObjectRef {
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    std::uint32_t id = kNone;

    ObjectRef() = default;
    explicit ObjectRef(const NetworkObject& object);
    // The object on this side; null before the call was received (and for a default value).
    NetworkObject* get() const { return object_; }

private:
    friend class RpcBase;
    NetworkObject* object_ = nullptr;
};

template <class S>
bool serializeValue(S& s, ObjectRef& ref) {
    // The wire's object ids; the resolved object is this side's business.
    return serializeInt(s, ref.id, 0u, 0xFFFFFFFEu);
}

}  // namespace kampus::net
