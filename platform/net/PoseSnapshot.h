// Transform snapshots: the server packs every pose one observer should get this tick into one
// message, each entry a few bytes: object ids delta-coded in ascending order, the behaviour number
// only when it changes, and only the pose fields that differ from a baseline the observer
// acknowledged having (the others it takes from its own copy of that baseline). An object whose
// pose equals its acknowledged baseline, with nothing newer sent since, is left out.
//
//   entry: header byte, [behaviour byte], object id delta (1 to 5 bytes), [baseline age less one], fields
//   header bits: 0-3 which fields follow (x, y, z, rotation), 4 relative position, 5 full rotation,
//                6 a baseline age follows, 7 a behaviour byte follows
//
// Trap: reading refuses (never clamps) entries out of order or repeated, a baseline age of 0 or
// past kMaxBaselineAge, an entry without a baseline that lacks a field, and a field left out whose
// encoding (relative or absolute position, yaw or full rotation) differs from the baseline's.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/net/NetTypes.h"
#include "platform/net/PoseCodec.h"
#include "platform/net/Stream.h"

namespace kampus::net {

namespace snapshot {

using pose::kAllFields;
constexpr std::uint8_t kRelativeBit = 16, kFullRotationBit = 32, kBaselineBit = 64, kBehaviourBit = 128;
// Snapshots a baseline may lie back; both ends keep this much history.
constexpr int kMaxBaselineAge = 32;
constexpr std::uint32_t kMaxEntries = 1024;
// A snapshot message is kept under this so that it travels in one datagram.
constexpr std::size_t kTargetBytes = 1100;

// Newer-than on a wrapping 16-bit sequence.
inline bool newer(std::uint16_t a, std::uint16_t b) { return std::int16_t(std::uint16_t(a - b)) > 0; }

// Which transform: an object and the number of its behaviour.
struct PoseKey {
    std::uint32_t objectId = 0;
    std::uint8_t behaviour = 0;
    auto operator<=>(const PoseKey&) const = default;
};

bool samePose(const pose::Quantised& a, const pose::Quantised& b);

}  // namespace snapshot

struct PoseSnapshotEntry {
    snapshot::PoseKey key;
    std::uint8_t baselineAge = 0;  // 0: no baseline, every field is sent
    std::uint8_t fields = pose::kAllFields;
    pose::Quantised pose;          // the sent fields; the others are the baseline's
};

// Bytes `e` takes on the wire after an entry of `previous` (the start of a message: {0, 0}).
std::size_t entryBytes(const PoseSnapshotEntry& e, const snapshot::PoseKey& previous);

// Entries in ascending key order.
template <class S>
bool serializePoseEntries(S& s, std::vector<PoseSnapshotEntry>& entries) {
    using namespace snapshot;
    std::uint32_t count = std::uint32_t(entries.size());
    if (!serializeInt(s, count, 0u, kMaxEntries)) return false;
    if constexpr (S::kReading) entries.resize(count);
    std::uint32_t previousId = 0;
    std::uint8_t behaviour = 0;
    bool first = true;
    for (auto& e : entries) {
        std::uint8_t header = 0;
        if constexpr (S::kWriting) {
            header = std::uint8_t(e.fields & kAllFields);
            if (e.pose.flags & pose::kRelativePosition) header |= kRelativeBit;
            if (e.pose.flags & pose::kFullRotation) header |= kFullRotationBit;
            if (e.baselineAge) header |= kBaselineBit;
            if (e.key.behaviour != behaviour) header |= kBehaviourBit;
        }
        if (!serializeInt(s, header, std::uint8_t(0), std::uint8_t(255))) return false;
        if (header & kBehaviourBit) {
            if (!serializeInt(s, e.key.behaviour, std::uint8_t(0), std::uint8_t(255))) return false;
            if constexpr (S::kReading)
                if (e.key.behaviour == behaviour) return false;  // the bit says it changed
        } else if constexpr (S::kReading) {
            e.key.behaviour = behaviour;
        }
        std::uint32_t delta = e.key.objectId - previousId;
        if (!serializeVarUint(s, delta)) return false;
        if constexpr (S::kReading) {
            if (std::uint64_t(previousId) + delta > kMaxObjectId) return false;
            e.key.objectId = previousId + delta;
            e.fields = header & kAllFields;
            e.pose.flags = std::uint8_t(((header & kRelativeBit) ? pose::kRelativePosition : 0) |
                                        ((header & kFullRotationBit) ? pose::kFullRotation : 0));
        }
        // Strictly ascending keys: no entry twice, so no message can say two things of one pose.
        if (!first && !(PoseKey{previousId, behaviour} < e.key)) return false;
        first = false;
        previousId = e.key.objectId;
        behaviour = e.key.behaviour;
        if (header & kBaselineBit) {
            if (!serializeInt(s, e.baselineAge, std::uint8_t(1), std::uint8_t(kMaxBaselineAge))) return false;
        } else {
            if constexpr (S::kReading) e.baselineAge = 0;
            if ((header & kAllFields) != kAllFields) return false;
        }
        if (!serializePoseFields(s, e.pose, header & kAllFields)) return false;
    }
    return true;
}

}  // namespace kampus::net
