/*
 * Turns queued poses into delta-coded messages and moves each transform's baseline forward as
 * acknowledgements come in. flush sorts the queue, lets entryFor choose between skipping, a delta
 * and a full entry, and closes a message through send when the next entry would not fit. send
 * records the poses under the message's serial, and acknowledge later copies them from there into
 * the transforms' Known records. Those records are shared by pointer between known_ and the sent
 * history, so forget has to clear both.
 */
#include "platform/net/PoseSnapshotWriter.h"

#include <algorithm>

namespace kampus::net {

using snapshot::kMaxBaselineAge;

namespace snapshot {

// Compares only the rotation form the flags select: two yaw poses are equal even if their largest
// and three values differ.
bool samePose(const pose::Quantised& a, const pose::Quantised& b) {
    if (a.flags != b.flags || !std::equal(a.position, a.position + 3, b.position)) return false;
    if (!(a.flags & pose::kFullRotation)) return a.yaw == b.yaw;
    return a.largest == b.largest && std::equal(a.three, a.three + 3, b.three);
}

}  // namespace snapshot

namespace {

// The fields of `now` that differ from `base`, and every field whose encoding changed.
std::uint8_t changedFields(const pose::Quantised& now, const pose::Quantised& base) {
    constexpr std::uint8_t kPosition = pose::kFieldX | pose::kFieldY | pose::kFieldZ;
    std::uint8_t fields = 0;
    if ((now.flags & pose::kRelativePosition) != (base.flags & pose::kRelativePosition)) fields |= kPosition;
    for (int i = 0; i < 3; ++i)
        if (now.position[i] != base.position[i]) fields |= std::uint8_t(1 << i);
    // Positions are zeroed and the other flags masked off in copies, so that samePose judges the
    // rotation alone and a move does not resend it.
    pose::Quantised rotationOnly = now, baseRotation = base;
    for (auto* q : {&rotationOnly, &baseRotation}) {
        q->flags &= pose::kFullRotation;
        std::fill(q->position, q->position + 3, 0);
    }
    if (!snapshot::samePose(rotationOnly, baseRotation)) fields |= pose::kFieldRotation;
    return fields;
}

constexpr std::size_t kMessageHeaderBytes = 1 + 2 + 2;  // type, sequence, count

}  // namespace

std::size_t entryBytes(const PoseSnapshotEntry& e, const snapshot::PoseKey& previous) {
    std::size_t n = 1 + (e.key.behaviour != previous.behaviour ? 1 : 0) + (e.baselineAge ? 1 : 0);
    // Counts the id's bytes at seven bits each, adding one before each test: a delta of 0 takes
    // one byte, 300 takes two.
    for (std::uint32_t delta = e.key.objectId - previous.objectId; ++n, delta >= 0x80;) delta >>= 7;
    const std::size_t axis = (e.pose.flags & pose::kRelativePosition) ? 2 : 4;
    for (int i = 0; i < 3; ++i)
        if (e.fields & (1 << i)) n += axis;
    if (e.fields & pose::kFieldRotation) n += (e.pose.flags & pose::kFullRotation) ? 7 : 2;
    return n;
}

void PoseSnapshotWriter::queue(snapshot::PoseKey key, const pose::Quantised& pose) { queued_.emplace_back(key, pose); }

bool PoseSnapshotWriter::entryFor(const snapshot::PoseKey& key, const pose::Quantised& pose, const Known& known,
                                  std::uint32_t serial, double now, PoseSnapshotEntry& e) const {
    e = {};
    e.key = key;
    e.pose = pose;
    const std::uint32_t age = serial - known.ackedSerial;
    // At serial 40 a pose acknowledged at 8 still serves as baseline (age 32); one from 7 does
    // not, and the entry goes out whole.
    if (known.ackedSerial == 0 || age > std::uint32_t(kMaxBaselineAge)) return true;  // everything, no baseline
    // Nothing newer went out since the acknowledged pose, so the observer shows it: skip an equal one.
    if (known.lastSentSerial == known.ackedSerial && snapshot::samePose(pose, known.ackedPose) &&
        now - known.lastSentAt < kRefreshSeconds)
        return false;
    e.baselineAge = std::uint8_t(age);
    // May be 0: if A was acknowledged at 5, B went out at 6 and the pose is A again at 7, an entry
    // with age 2 and no fields brings the observer back.
    e.fields = changedFields(pose, known.ackedPose);
    return true;
}

int PoseSnapshotWriter::flush(double now, const std::function<void(std::vector<std::uint8_t>)>& out) {
    if (queued_.empty()) return 0;
    // Ascending keys for the delta-coded ids; of one key's poses this tick the last queued wins.
    std::stable_sort(queued_.begin(), queued_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PoseSnapshotEntry> entries;
    std::vector<Known*> entryKnown;
    std::size_t bytes = kMessageHeaderBytes;
    std::uint32_t serial = nextSerial_++;
    int sent = 0;
    auto at = known_.begin();
    for (std::size_t i = 0; i < queued_.size(); ++i) {
        if (i + 1 < queued_.size() && queued_[i + 1].first == queued_[i].first) continue;
        const auto& [key, pose] = queued_[i];
        // The keys come in ascending order, so the search goes on from the last one found.
        const std::uint64_t k = keyOf(key);
        at = std::lower_bound(at, known_.end(), k, [](const auto& entry, std::uint64_t x) { return entry.first < x; });
        // keyOf puts the id above the behaviour's 8 bits, the same order as PoseKey, so the insert
        // keeps known_ sorted. It may move the vector's elements, but the Known pointers already
        // collected stay valid.
        if (at == known_.end() || at->first != k) at = known_.emplace(at, k, std::make_unique<Known>());
        Known& known = *at->second;
        PoseSnapshotEntry e;
        if (!entryFor(key, pose, known, serial, now, e)) continue;
        const snapshot::PoseKey previous = entries.empty() ? snapshot::PoseKey{} : entries.back().key;
        if (bytes + entryBytes(e, previous) > snapshot::kTargetBytes || entries.size() >= snapshot::kMaxEntries) {
            send(serial, entries, entryKnown, out);
            bytes = kMessageHeaderBytes;
            serial = nextSerial_++;
            // Rebuilt because the baseline age counts from the message's serial: an age of 32
            // becomes 33 under the new one, which turns the delta into a full entry.
            if (!entryFor(key, pose, known, serial, now, e)) continue;
        }
        bytes += entryBytes(e, entries.empty() ? snapshot::PoseKey{} : entries.back().key);
        known.lastSentSerial = serial;
        known.lastSentAt = now;
        entries.push_back(e);
        entryKnown.push_back(&known);
        ++sent;
    }
    send(serial, entries, entryKnown, out);
    queued_.clear();
    return sent;
}

void PoseSnapshotWriter::send(std::uint32_t serial, std::vector<PoseSnapshotEntry>& entries, std::vector<Known*>& known,
                              const std::function<void(std::vector<std::uint8_t>)>& out) {
    // Reuses the slot of the serial 32 earlier, which acknowledgeSerial no longer accepts by now.
    Sent& slot = sent_[serial % kMaxBaselineAge];
    slot.serial = serial;
    slot.acknowledged = false;
    slot.poses.clear();
    if (entries.empty()) return;  // an unused number: nothing to acknowledge
    // Each entry names every field that differs from its baseline, so the observer ends up with
    // exactly the queued pose.
    for (std::size_t i = 0; i < entries.size(); ++i) slot.poses.emplace_back(known[i], entries[i].pose);
    PoseSnapshotMessage m{std::uint16_t(serial), std::move(entries)};
    out(encode(m));
    // A moved-from vector has unspecified contents, so it is cleared before flush fills it again.
    entries.clear();
    known.clear();
}

void PoseSnapshotWriter::acknowledge(const PoseAckMessage& ack) {
    const std::uint32_t newest = nextSerial_ - 1;
    // The most recent serial with these low 16 bits; older than the history is ignored.
    const std::uint32_t latest = newest - std::uint16_t(std::uint16_t(newest) - ack.latest);
    // If newest is 65538 (low bits 2) and the ack says 65535, the 16-bit distance is 3 and latest
    // is 65535. The newest goes first, so older bits cannot replace its poses.
    acknowledgeSerial(latest);
    for (std::uint32_t i = 0; i < 32; ++i)
        if (ack.earlier & (1u << i)) acknowledgeSerial(latest - 1 - i);
}

void PoseSnapshotWriter::acknowledgeSerial(std::uint32_t serial) {
    // Serial 0 marks unused slots and would match one early on. The newest serial sent lies at
    // distance 1, so distances 1 to 32 cover the history.
    if (serial == 0 || nextSerial_ - serial > std::uint32_t(kMaxBaselineAge)) return;
    Sent& slot = sent_[serial % kMaxBaselineAge];
    if (slot.serial != serial || slot.acknowledged) return;
    slot.acknowledged = true;
    for (const auto& [known, pose] : slot.poses) {
        // A late acknowledgement of an older snapshot must not move the baseline back.
        if (known->ackedSerial >= serial) continue;
        known->ackedSerial = serial;
        known->ackedPose = pose;
    }
}

void PoseSnapshotWriter::forget(std::uint32_t objectId) {
    std::vector<const Known*> gone;
    for (const auto& [key, known] : known_)
        if ((key >> 8) == objectId) gone.push_back(known.get());
    if (gone.empty()) return;
    // The history first: it points into known_.
    for (Sent& slot : sent_)
        std::erase_if(slot.poses, [&](const auto& p) { return std::find(gone.begin(), gone.end(), p.first) != gone.end(); });
    std::erase_if(known_, [&](const auto& entry) { return (entry.first >> 8) == objectId; });
}

}  // namespace kampus::net
