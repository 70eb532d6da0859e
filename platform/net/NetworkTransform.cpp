#include "platform/net/NetworkTransform.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/Stream.h"

namespace kampus::net {
namespace {

// Ticks a still transform is still sent after its last change, so a lost last packet heals.
constexpr int kResendTicks = 2;

template <class S>
bool serializePose(S& s, Vec3& position, Quat& rotation) {
    return serializeVec3(s, position) && serializeQuat(s, rotation);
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

void NetworkTransform::OnNetworkTick() {
    if (!HasAuthority()) return;
    GameObject& o = gameObject();
    const bool changed = !(o.localPosition == lastSentPosition_) || !(o.localRotation == lastSentRotation_);
    unchangedTicks_ = changed ? 0 : unchangedTicks_ + 1;
    ++ticksSinceSend_;
    NetworkManager* m = networkManager();
    const int heartbeatTicks = m ? m->tickRate() : 30;  // about once a second when still
    if (unchangedTicks_ > kResendTicks && ticksSinceSend_ < heartbeatTicks) return;

    std::vector<std::uint8_t> payload;
    WriteStream s(payload);
    Vec3 p = o.localPosition;
    Quat r = o.localRotation;
    if (!serializePose(s, p, r)) return;  // a broken transform is not worth spreading
    lastSentPosition_ = p;
    lastSentRotation_ = r;
    ticksSinceSend_ = 0;
    if (IsServer()) SendToObservers(std::move(payload), Channel::Unreliable);
    else SendToServer(std::move(payload), Channel::Unreliable);
}

bool NetworkTransform::OnBehaviourData(std::span<const std::uint8_t> payload, int sender) {
    ReadStream s(payload);
    Vec3 p;
    Quat r;
    if (!serializePose(s, p, r) || !s.atEnd()) return false;
    if (IsServer()) {
        // Only an owner may drive an owner-mode transform (the layer checked the sender owns it).
        if (authority != TransformAuthority::Owner || sender != OwnerId()) return true;
        gameObject().localPosition = p;
        gameObject().localRotation = r;
        std::vector<std::uint8_t> relay(payload.begin(), payload.end());
        SendToObservers(std::move(relay), Channel::Unreliable, sender);
        return true;
    }
    if (!HasAuthority()) receive(p, r);
    return true;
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
    Vec3 p = gameObject().localPosition;
    Quat r = gameObject().localRotation;
    serializePose(s, p, r);
}

bool NetworkTransform::ReadSpawnState(ReadStream& s) {
    Vec3 p;
    Quat r;
    if (!serializePose(s, p, r)) return false;
    GameObject& o = gameObject();
    o.localPosition = toPosition_ = fromPosition_ = p;
    o.localRotation = toRotation_ = fromRotation_ = r;
    progress_ = 1;
    return true;
}

}  // namespace kampus::net
