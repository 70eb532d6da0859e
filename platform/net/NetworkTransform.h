// Replicates the local position and rotation of its object. Owner mode (player bodies): the owning
// client sends its transform each tick on the unreliable channel, the server applies it and relays
// it to the other clients. Server mode (lifts, doors): the server sends. Receivers interpolate.
//
// Trap: in owner mode an object without an owner (a scene object) is driven by the server.
#pragma once

#include "platform/engine/Math.h"
#include "platform/net/NetworkBehaviour.h"

namespace kampus::net {

enum class TransformAuthority { Owner, Server };

class NetworkTransform : public NetworkBehaviour {
public:
    TransformAuthority authority = TransformAuthority::Owner;
    // Receivers glide to each new state over this many seconds (0: jump at once). One tick is typical.
    double interpolationTime = 1.0 / 30.0;
    // Farther than this from the new state, a receiver jumps instead of gliding (teleports).
    float snapDistance = 5.0f;

    // True where this copy decides the transform (the owner in owner mode, else the server).
    bool HasAuthority() const;

protected:
    void Update() override;
    void OnNetworkTick() override;
    bool OnBehaviourData(std::span<const std::uint8_t> payload, int sender) override;
    void WriteSpawnState(WriteStream& s) const override;
    bool ReadSpawnState(ReadStream& s) override;

private:
    void receive(Vec3 position, Quat rotation);

    Vec3 lastSentPosition_;
    Quat lastSentRotation_;
    int unchangedTicks_ = 1 << 20;  // ticks since the transform last changed
    int ticksSinceSend_ = 0;
    // Interpolation state of a receiver.
    Vec3 fromPosition_, toPosition_;
    Quat fromRotation_, toRotation_;
    double progress_ = 1;  // 0..1 of the glide from "from" to "to"
};

}  // namespace kampus::net
