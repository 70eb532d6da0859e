/*
 * Rebuilds whole poses from delta entries and tracks which snapshots arrived. read looks up each
 * entry's baseline in that transform's ring, lays the sent fields over it, stores the result under
 * the message's own sequence and passes it on if it is the newest. The stored poses serve as
 * baselines for later entries, so a sequence is noted for takeAck only after the whole message has
 * resolved.
 */
#include "platform/net/PoseSnapshotReader.h"

namespace kampus::net {

using snapshot::kMaxBaselineAge;

const pose::Quantised* PoseSnapshotReader::History::find(std::uint16_t seq) const {
    for (int i = 0; i < count; ++i)
        if (sequence[std::size_t(i)] == seq) return &pose[std::size_t(i)];
    return nullptr;
}

void PoseSnapshotReader::History::add(std::uint16_t seq, const pose::Quantised& q) {
    for (int i = 0; i < count; ++i)
        if (sequence[std::size_t(i)] == seq) {
            // A duplicated datagram, or the sequence came round again: the newer pose holds.
            pose[std::size_t(i)] = q;
            return;
        }
    sequence[std::size_t(next)] = seq;
    pose[std::size_t(next)] = q;
    // Once the ring is full, next points at the pose added longest ago: slots are reused by order
    // of arrival, not by sequence.
    next = (next + 1) % kMaxBaselineAge;
    count = std::min(count + 1, kMaxBaselineAge);
}

namespace {

// The entry's fields over the baseline's. False when a field left out is encoded differently there.
bool combine(const PoseSnapshotEntry& e, const pose::Quantised& base, pose::Quantised& out) {
    constexpr std::uint8_t kPosition = pose::kFieldX | pose::kFieldY | pose::kFieldZ;
    const bool positionForm = (e.pose.flags & pose::kRelativePosition) == (base.flags & pose::kRelativePosition);
    const bool rotationForm = (e.pose.flags & pose::kFullRotation) == (base.flags & pose::kFullRotation);
    // A relative x sent alone over an absolute baseline would leave y and z in the old encoding
    // under the new flags, so it is refused.
    if (!positionForm && (e.fields & kPosition) != kPosition) return false;
    if (!rotationForm && !(e.fields & pose::kFieldRotation)) return false;
    out = base;
    out.flags = e.pose.flags;
    for (int i = 0; i < 3; ++i)
        if (e.fields & (1 << i)) out.position[i] = e.pose.position[i];
    if (e.fields & pose::kFieldRotation) {
        out.yaw = e.pose.yaw;
        out.largest = e.pose.largest;
        for (int i = 0; i < 3; ++i) out.three[i] = e.pose.three[i];
    }
    return true;
}

}  // namespace

bool PoseSnapshotReader::read(const PoseSnapshotMessage& snapshot, std::vector<Applied>& out) {
    for (const PoseSnapshotEntry& e : snapshot.entries) {
        if (gone_.count(e.key.objectId)) continue;
        History& h = history_[e.key];
        pose::Quantised whole = e.pose;
        if (e.baselineAge) {
            const pose::Quantised* base = h.find(std::uint16_t(snapshot.sequence - e.baselineAge));
            if (!base || !combine(e, *base, whole)) return false;
        }
        // Taken before add raises count: shown starts at 0, and a first sequence of 40000 would
        // not count as newer than that.
        const bool first = h.count == 0;
        h.add(snapshot.sequence, whole);
        if (first || snapshot::newer(snapshot.sequence, h.shown)) {
            h.shown = snapshot.sequence;
            out.push_back({e.key, whole});
        }
    }
    noteReceived(snapshot.sequence);
    return true;
}

void PoseSnapshotReader::noteReceived(std::uint16_t sequence) {
    unacked_ = true;
    if (!anyReceived_) {
        anyReceived_ = true;
        ack_ = {sequence, 0};
        return;
    }
    if (snapshot::newer(sequence, ack_.latest)) {
        const unsigned shift = std::uint16_t(sequence - ack_.latest);
        // With latest 10 and earlier 1 (9 arrived), sequence 13 shifts by 3 and gives binary 1100:
        // bit 2 stands for 10, bit 3 for 9. A shift of 32 is handled apart because C++ leaves it
        // undefined on a 32-bit value.
        ack_.earlier = shift > 32 ? 0 : shift == 32 ? 1u << 31 : (ack_.earlier << shift) | (1u << (shift - 1));
        ack_.latest = sequence;
        return;
    }
    const unsigned back = std::uint16_t(ack_.latest - sequence);
    if (back >= 1 && back <= 32) ack_.earlier |= 1u << (back - 1);
}

const pose::Quantised* PoseSnapshotReader::shown(const snapshot::PoseKey& key) const {
    auto it = history_.find(key);
    return it == history_.end() ? nullptr : it->second.find(it->second.shown);
}

void PoseSnapshotReader::forget(std::uint32_t objectId) {
    std::erase_if(history_, [&](const auto& entry) { return entry.first.objectId == objectId; });
    gone_.insert(objectId);
}

bool PoseSnapshotReader::takeAck(PoseAckMessage& ack) {
    if (!unacked_) return false;
    unacked_ = false;
    ack = ack_;
    return true;
}

}  // namespace kampus::net
