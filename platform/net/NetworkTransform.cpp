#include "platform/net/NetworkTransform.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/NetworkObject.h"
#include "platform/net/Stream.h"

namespace kampus::net {
namespace {

// Sends of a still transform after its last change, so a lost last packet heals.
constexpr int kResendCount = 2;
// Smaller changes are not worth a packet: a centimetre is the wire's resolution, and half a degree
// of turn is invisible at a glance.
constexpr float kMoveThreshold = 0.01f;
constexpr float kTurnThresholdCos = 0.99999f;  // |dot| of two unit quaternions half a degree apart
// Relays the server may make at once above its steady rate: room for network jitter of an honest
// owner, whose sends arrive unevenly spaced.
constexpr double kRelayBurst = 2;

bool turned(Quat a, Quat b) {
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    return std::abs(dot) < kTurnThresholdCos;
}

Quat nlerp(Quat a, Quat b, float t) {
    // Take the shorter way round: q and -q are the same rotation.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (dot < 0) b = {-b.x, -b.y, -b.z, -b.w};
    Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return n > 1e-6f ? Quat{q.x / n, q.y / n, q.z / n, q.w / n} : b;
}

}  // namespace

bool NetworkTransform::HasAuthority() const {
    if (authority == TransformAuthority::Owner && OwnerId() != kNoConnection) return IsOwner();
    return IsServer();
}

void NetworkTransform::OnStartServer() {
    origin_ = pose::originAt(gameObject().localPosition);
    relayRate_ = RateLimiter(std::max(1e-3, sendRate), kRelayBurst, engine().time().unscaledTime);
}

bool NetworkTransform::dueToSend() {
    ++ticksSinceSend_;
    NetworkManager* m = networkManager();
    const int tickRate = m ? m->tickRate() : 30;
    const int sendEvery = std::max(1, int(std::lround(tickRate / std::max(1e-3, sendRate))));
    const GameObject& o = gameObject();
    const bool changed = Vec3::distance(o.localPosition, lastSentPosition_) > kMoveThreshold ||
                         turned(o.localRotation, lastSentRotation_);
    const bool resting = unchangedSends_ > kResendCount;
    if (changed) {
        // The first change after a rest goes at once; steady motion at the send rate.
        if (!resting && ticksSinceSend_ < sendEvery) return false;
        unchangedSends_ = 0;
        return true;
    }
    if (ticksSinceSend_ < (resting ? tickRate : sendEvery)) return false;  // about once a second at rest
    ++unchangedSends_;
    return true;
}

void NetworkTransform::OnNetworkTick() {
    // A client's copy that it does not drive never sends, and owners are set once, at spawn: the
    // ticks pass it by from now on (a crowd's copies would otherwise be visited every tick).
    if (!IsServer() && !HasAuthority()) return NetworkBehaviour::OnNetworkTick();
    if (IsServer() && pendingRelay_ && relayRate_.take(engine().time().unscaledTime)) {
        relay(*pendingRelay_, OwnerId());
        pendingRelay_.reset();
    }
    if (!HasAuthority() || !dueToSend()) return;
    GameObject& o = gameObject();
    pose::Quantised q;
    if (!pose::quantise(o.localPosition, o.localRotation, origin_, q)) return;  // not worth spreading
    lastSentPosition_ = o.localPosition;
    lastSentRotation_ = o.localRotation;
    ticksSinceSend_ = 0;
    if (IsServer()) return SendPoseToObservers(q, ownerPredicts ? OwnerId() : kNoConnection);
    std::vector<std::uint8_t> payload;
    WriteStream s(payload);
    if (serializeQuantisedPose(s, q)) SendToServer(std::move(payload), Channel::Unreliable);
}

bool NetworkTransform::OnBehaviourData(std::span<const std::uint8_t> payload, int sender) {
    // Observers get poses in snapshots only; behaviour data is the owner's way up.
    if (!IsServer()) return false;
    ReadStream s(payload);
    pose::Quantised q;
    Vec3 p;
    Quat r;
    if (!serializeQuantisedPose(s, q) || !s.atEnd() || !pose::restore(q, origin_, p, r)) return false;
    // Only an owner may drive an owner-mode transform (the layer checked the sender owns it).
    if (authority != TransformAuthority::Owner || sender != OwnerId()) return true;
    gameObject().localPosition = p;
    gameObject().localRotation = r;
    relayCapped(q);
    return true;
}

bool NetworkTransform::receivePose(const pose::Quantised& q) {
    Vec3 p;
    Quat r;
    if (!pose::restore(q, origin_, p, r)) return false;
    if (!HasAuthority()) receive(p, r);
    return true;
}

void NetworkTransform::relayCapped(const pose::Quantised& q) {
    if (relayRate_.take(engine().time().unscaledTime)) {
        pendingRelay_.reset();
        relay(q, OwnerId());
    } else {
        pendingRelay_ = q;  // the latest pose wins
    }
}

void NetworkTransform::relay(const pose::Quantised& q, int sender) {
    // Distances from the positions the server holds; far observers need only a rough idea.
    const Vec3 at = gameObject().position();
    const double now = engine().time().unscaledTime;
    const double farInterval = 1.0 / std::max(1e-3, farRelayRate);
    auto wanted = [&](int observer, const NetworkObject* player) {
        if (!player || Vec3::distance(player->gameObject().position(), at) <= nearDistance) return true;
        auto [it, first] = lastFarRelay_.try_emplace(observer, now);
        if (!first && now - it->second + 1e-9 < farInterval) return false;
        it->second = now;
        return true;
    };
    SendPoseToObservers(q, sender, wanted);
}

void NetworkTransform::receive(Vec3 position, Quat rotation) {
    GameObject& o = gameObject();
    if (interpolationTime <= 0 || Vec3::distance(o.localPosition, position) > snapDistance) {
        o.localPosition = toPosition_ = fromPosition_ = position;
        o.localRotation = toRotation_ = fromRotation_ = rotation;
        progress_ = 1;
        return;
    }
    fromPosition_ = o.localPosition;
    fromRotation_ = o.localRotation;
    toPosition_ = position;
    toRotation_ = rotation;
    progress_ = 0;
}

void NetworkTransform::Update() {
    if (progress_ >= 1 || HasAuthority()) return;
    progress_ = std::min(1.0, progress_ + engine().time().deltaTime / interpolationTime);
    const float t = float(progress_);
    gameObject().localPosition = Vec3::lerp(fromPosition_, toPosition_, t);
    gameObject().localRotation = nlerp(fromRotation_, toRotation_, t);
}

void NetworkTransform::WriteSpawnState(WriteStream& s) const {
    PoseOrigin origin = origin_;
    Vec3 p = gameObject().localPosition;
    Quat r = gameObject().localRotation;
    serializeOrigin(s, origin) && serializePose(s, p, r, origin);
}

bool NetworkTransform::ReadSpawnState(ReadStream& s) {
    PoseOrigin origin;
    Vec3 p;
    Quat r;
    if (!serializeOrigin(s, origin) || !serializePose(s, p, r, origin)) return false;
    origin_ = origin;
    GameObject& o = gameObject();
    o.localPosition = toPosition_ = fromPosition_ = p;
    o.localRotation = toRotation_ = fromRotation_ = r;
    progress_ = 1;
    return true;
}

}  // namespace kampus::net
