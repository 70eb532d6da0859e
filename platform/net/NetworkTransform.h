// Replicates the local position and rotation of its object. Owner mode (player bodies): the owning
// client sends its quantised transform at `sendRate` on the unreliable channel while it changes (and
// once a second while still), the server applies it and relays it at full rate to observers within
// `nearDistance` and at `farRelayRate` beyond, never faster than `sendRate` whatever the owner
// sends (poses arriving sooner replace the one waiting). Server mode (lifts, doors): the server sends.
// Observers get poses in their transform snapshots (see PoseSnapshot.h) and interpolate.
//
// Trap: in owner mode an object without an owner (a scene object) is driven by the server.
#pragma once

#include <optional>
#include <unordered_map>

#include "platform/engine/Math.h"
#include "platform/net/NetworkBehaviour.h"
#include "platform/net/PoseCodec.h"
#include "platform/net/RateLimiter.h"

namespace kampus::net {

enum class TransformAuthority { Owner, Server };

class NetworkTransform : public NetworkBehaviour {
public:
    TransformAuthority authority = TransformAuthority::Owner;
    // Sends a second while the transform changes (at most the tick rate).
    double sendRate = 15;
    // Receivers glide to each new state over this many seconds (0: jump at once). One send is typical.
    double interpolationTime = 1.0 / 15.0;
    // Observers farther than this from an owner's body get its transform only `farRelayRate` a second.
    float nearDistance = 25.0f;
    double farRelayRate = 2;
    // Farther than this from the new state, a receiver jumps instead of gliding (teleports).
    float snapDistance = 5.0f;
    // Server mode: the owner moves its own copy (predicted movement, corrected by its own channel),
    // so the server's transform is sent to every observer but the owner.
    bool ownerPredicts = false;

    // True where this copy decides the transform (the owner in owner mode, else the server).
    bool HasAuthority() const;

protected:
    void OnStartServer() override;
    void Update() override;
    void OnNetworkTick() override;
    bool OnBehaviourData(std::span<const std::uint8_t> payload, int sender) override;
    void WriteSpawnState(WriteStream& s) const override;
    bool ReadSpawnState(ReadStream& s) override;

private:
    friend class SessionAccess;
    bool dueToSend();
    // Passes an owner's pose on now, or keeps it for the next tick when the relay rate is used up.
    void relayCapped(const pose::Quantised& pose);
    void relay(const pose::Quantised& pose, int sender);
    // An observer's copy: a pose from a snapshot. False when it does not make a transform.
    bool receivePose(const pose::Quantised& pose);
    void receive(Vec3 position, Quat rotation);

    PoseOrigin origin_;  // set by the server when the object goes live, sent with the spawn state
    Vec3 lastSentPosition_;
    Quat lastSentRotation_;
    int unchangedSends_ = 1 << 20;  // sends since the transform last changed
    int ticksSinceSend_ = 1 << 20;
    std::unordered_map<int, double> lastFarRelay_;  // server: per observer, when it last got one from afar
    RateLimiter relayRate_;                          // server: relays of the owner's poses
    std::optional<pose::Quantised> pendingRelay_;    // server: the latest pose the rate held back
    // Interpolation state of a receiver.
    Vec3 fromPosition_, toPosition_;
    Quat fromRotation_, toRotation_;
    double progress_ = 1;  // 0..1 of the glide from "from" to "to"
};

}  // namespace kampus::net
