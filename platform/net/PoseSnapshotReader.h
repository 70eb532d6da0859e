// The observer's end of transform snapshots: per transform the last poses it got, by sequence, so
// that each entry resolves against the baseline the server chose, and the acknowledgement it owes.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/net/Messages.h"

namespace kampus::net {

class PoseSnapshotReader {
public:
    struct Applied {
        snapshot::PoseKey key;
        pose::Quantised pose;
    };
    // Adds to `out` the whole poses of a snapshot that are newer than what each transform shows (an
    // entry that arrives late only becomes a baseline). False when an entry names a baseline this
    // observer never had or cannot be combined with it: a server fault or a forged packet.
    bool read(const PoseSnapshotMessage& snapshot, std::vector<Applied>& out);
    // The newest pose received for a transform, if any (for an object whose spawn arrived after it).
    const pose::Quantised* shown(const snapshot::PoseKey& key) const;
    // Forgets the transforms of an object that left; entries for it that were still on the way are
    // skipped when they arrive (ids are never given twice).
    void forget(std::uint32_t objectId);
    // What to acknowledge: the newest sequence received and a bit for each of the 32 before it;
    // false when nothing arrived since the last call.
    bool takeAck(PoseAckMessage& ack);

private:
    struct History {
        std::array<std::uint16_t, snapshot::kMaxBaselineAge> sequence{};
        std::array<pose::Quantised, snapshot::kMaxBaselineAge> pose{};
        int count = 0, next = 0;
        std::uint16_t shown = 0;  // sequence of the pose the transform shows
        const pose::Quantised* find(std::uint16_t seq) const;
        void add(std::uint16_t seq, const pose::Quantised& q);
    };
    void noteReceived(std::uint16_t sequence);

    std::map<snapshot::PoseKey, History> history_;
    std::unordered_set<std::uint32_t> gone_;
    bool anyReceived_ = false, unacked_ = false;
    PoseAckMessage ack_;
};

}  // namespace kampus::net
