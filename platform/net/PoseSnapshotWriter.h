// The server's end of transform snapshots for one observer: the poses queued this tick, what each
// recent snapshot carried, and per transform the newest pose the observer acknowledged, against
// which the next entry sends only the fields that changed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/net/Messages.h"

namespace kampus::net {

class PoseSnapshotWriter {
public:
    // The latest pose of a transform for the next snapshot (a later one in the same tick replaces it).
    void queue(snapshot::PoseKey key, const pose::Quantised& pose);
    // Encodes the queued poses as snapshot messages, each under snapshot::kTargetBytes, and hands
    // each whole encoded message to `send`. Returns the entries sent. A pose the observer is known
    // to show is left out, unless it was last sent kRefreshSeconds ago or more: then a three-byte
    // entry repeats it, which mends a copy that something on the observer's side moved.
    int flush(double now, const std::function<void(std::vector<std::uint8_t>)>& send);
    static constexpr double kRefreshSeconds = 0.5;
    void acknowledge(const PoseAckMessage& ack);
    // Forgets the transforms of an object that left.
    void forget(std::uint32_t objectId);

private:
    struct Known {
        std::uint32_t ackedSerial = 0;  // 0: none acknowledged
        pose::Quantised ackedPose;
        std::uint32_t lastSentSerial = 0;
        double lastSentAt = -1e9;
    };
    struct Sent {
        std::uint32_t serial = 0;  // 0: unused slot
        bool acknowledged = false;
        // The transform's entry in known_ (stable: its own allocation, dropped with its object).
        std::vector<std::pair<Known*, pose::Quantised>> poses;
    };
    static std::uint64_t keyOf(const snapshot::PoseKey& k) { return std::uint64_t(k.objectId) << 8 | k.behaviour; }
    // False when the observer already shows exactly this pose.
    bool entryFor(const snapshot::PoseKey& key, const pose::Quantised& pose, const Known& known, std::uint32_t serial,
                  double now, PoseSnapshotEntry& e) const;
    // `known` holds each entry's record in known_, in the order of `entries`.
    void send(std::uint32_t serial, std::vector<PoseSnapshotEntry>& entries, std::vector<Known*>& known,
              const std::function<void(std::vector<std::uint8_t>)>& out);
    void acknowledgeSerial(std::uint32_t serial);

    std::vector<std::pair<snapshot::PoseKey, pose::Quantised>> queued_;
    // Sorted by key: a flush walks it alongside the sorted queue instead of looking each pose up.
    std::vector<std::pair<std::uint64_t, std::unique_ptr<Known>>> known_;
    std::array<Sent, snapshot::kMaxBaselineAge> sent_{};
    // Snapshots are numbered 1, 2, … here; the wire carries the low 16 bits.
    std::uint32_t nextSerial_ = 1;
};

}  // namespace kampus::net
