// Transform snapshots between a writer (the server's end for one observer) and a reader (the
// observer): the wire vectors and their refusals, poses that survive quantisation and its limits,
// fields and objects that did not change left out once acknowledged, and loss, reordering and
// duplication healed by the acknowledgements.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

#include "platform/net/Messages.h"
#include "platform/net/PoseSnapshotReader.h"
#include "platform/net/PoseSnapshotWriter.h"

namespace kampus::net {
namespace {

using Bytes = std::vector<std::uint8_t>;
using snapshot::PoseKey;

const PoseOrigin kOrigin{true, 0, 0, 0};

pose::Quantised quantised(Vec3 p, float yawDegrees = 0) {
    pose::Quantised q;
    const float half = yawDegrees * 3.14159265f / 360.f;
    EXPECT_TRUE(pose::quantise(p, Quat{0, std::sin(half), 0, std::cos(half)}, kOrigin, q));
    return q;
}

// One observer on a link that delivers what the test lets through.
struct Link {
    PoseSnapshotWriter writer;
    PoseSnapshotReader reader;
    std::map<PoseKey, pose::Quantised> shown;  // what the observer's transforms show
    std::vector<Bytes> inFlight;               // encoded messages of the last flush
    std::size_t lastBytes = 0;
    double now = 0;

    int flush() {
        inFlight.clear();
        now += 1.0 / 30;
        const int sent = writer.flush(now, [&](Bytes m) { inFlight.push_back(std::move(m)); });
        lastBytes = 0;
        for (auto& m : inFlight) lastBytes += m.size();
        return sent;
    }
    bool deliver(const Bytes& bytes) {
        auto message = decodeMessage(bytes);
        if (!message) return false;
        auto* snapshot = std::get_if<PoseSnapshotMessage>(&*message);
        if (!snapshot) return false;
        std::vector<PoseSnapshotReader::Applied> applied;
        if (!reader.read(*snapshot, applied)) return false;
        for (auto& a : applied) shown[a.key] = a.pose;
        return true;
    }
    bool deliverAll() {
        bool ok = true;
        for (auto& m : inFlight) ok = deliver(m) && ok;
        return ok;
    }
    void acknowledge() {
        PoseAckMessage ack;
        if (!reader.takeAck(ack)) return;
        auto decoded = decodeMessage(encode(ack));  // through the wire, as the server gets it
        ASSERT_TRUE(decoded);
        writer.acknowledge(std::get<PoseAckMessage>(*decoded));
    }
    // One tick: queue, flush, deliver, acknowledge.
    void step(const std::map<PoseKey, pose::Quantised>& poses) {
        for (auto& [k, q] : poses) writer.queue(k, q);
        flush();
        ASSERT_TRUE(deliverAll());
        acknowledge();
    }
};

Vec3 restored(const pose::Quantised& q) {
    Vec3 p;
    Quat r;
    EXPECT_TRUE(pose::restore(q, kOrigin, p, r));
    return p;
}

TEST(PoseSnapshotTest, PosesSurviveTheRoundTripWithinACentimetre) {
    const Vec3 cases[] = {{0, 0, 0}, {1.234f, 0.5f, -7.891f}, {327.67f, -327.67f, 0}, {327.68f, 0, 0}, {-5000.5f, 12, 3}};
    Link link;
    std::uint32_t id = 200;
    for (Vec3 p : cases) link.writer.queue({id++, 0}, quantised(p, 37));
    ASSERT_EQ(link.flush(), 5);
    ASSERT_TRUE(link.deliverAll());
    id = 200;
    for (Vec3 p : cases) {
        const Vec3 got = restored(link.shown.at({id++, 0}));
        EXPECT_LE(Vec3::distance(got, p), 0.0087f) << p.x;  // half a centimetre on each axis
    }
    // Past the int16 range of an origin the position goes absolute, and still round-trips.
    EXPECT_FALSE(link.shown.at({203, 0}).flags & pose::kRelativePosition);
    EXPECT_TRUE(link.shown.at({202, 0}).flags & pose::kRelativePosition);
}

TEST(PoseSnapshotTest, AcknowledgedUnchangedPosesAreLeftOutAndChangedFieldsAloneTravel) {
    Link link;
    std::map<PoseKey, pose::Quantised> crowd;
    for (std::uint32_t i = 0; i < 50; ++i) crowd[{1000 + i, 0}] = quantised({float(i), 0, 1}, float(i));
    link.step(crowd);
    const std::size_t firstBytes = link.lastBytes;

    // Nothing changed and all was acknowledged: nothing at all goes out, until the refresh is due.
    for (auto& [k, q] : crowd) link.writer.queue(k, q);
    EXPECT_EQ(link.flush(), 0);
    EXPECT_TRUE(link.inFlight.empty());
    link.now += PoseSnapshotWriter::kRefreshSeconds;
    link.step(crowd);
    EXPECT_LE(link.lastBytes, 5u + 1u + 50u * 3u) << "a refresh is header, id and age";
    EXPECT_GT(link.lastBytes, 0u);

    // Everybody walks along x: only x travels, about a third of the first snapshot.
    for (auto& [k, q] : crowd) q.position[0] += 30;
    link.step(crowd);
    EXPECT_LT(link.lastBytes, firstBytes * 6 / 10) << link.lastBytes << " vs " << firstBytes;
    EXPECT_LE(link.lastBytes, 5u + 1u + 50u * 5u);  // message header; per entry header, id, age, x
    for (auto& [k, q] : crowd) EXPECT_TRUE(snapshot::samePose(link.shown.at(k), q));

    // One turns: that entry alone carries a rotation.
    crowd[{1007, 0}] = quantised(restored(crowd[{1007, 0}]), 90);
    link.step(crowd);
    for (auto& [k, q] : crowd) EXPECT_TRUE(snapshot::samePose(link.shown.at(k), q));
}

TEST(PoseSnapshotTest, LostAndReorderedSnapshotsHealThroughAcknowledgements) {
    Link link;
    const PoseKey a{300, 0}, b{301, 2};
    link.step({{a, quantised({1, 0, 0})}, {b, quantised({0, 0, 1})}});

    // Two snapshots lost on the way: the next ones still decode against the acknowledged baseline.
    for (int lost = 0; lost < 2; ++lost) {
        link.writer.queue(a, quantised({2.f + lost, 0, 0}));
        link.flush();
    }
    link.writer.queue(a, quantised({5, 0, 0}));
    link.writer.queue(b, quantised({0, 0, 5}));
    link.flush();
    const std::vector<Bytes> late = link.inFlight;

    // Then one more, delivered before the one above (reordered): the older arriving later is not shown.
    link.writer.queue(a, quantised({6, 0, 0}));
    link.flush();
    ASSERT_TRUE(link.deliverAll());
    ASSERT_TRUE(link.deliver(late[0]));
    ASSERT_TRUE(link.deliver(late[0]));  // and duplicated
    EXPECT_TRUE(snapshot::samePose(link.shown.at(a), quantised({6, 0, 0})));
    EXPECT_TRUE(snapshot::samePose(link.shown.at(b), quantised({0, 0, 5})));
    link.acknowledge();

    // A pose that returns to an acknowledged one after a change whose acknowledgement was lost is
    // still sent: the observer shows the change.
    link.writer.queue(a, quantised({7, 0, 0}));
    link.flush();
    ASSERT_TRUE(link.deliverAll());
    PoseAckMessage lost;
    link.reader.takeAck(lost);
    link.writer.queue(a, quantised({6, 0, 0}));
    EXPECT_EQ(link.flush(), 1);
    ASSERT_TRUE(link.deliverAll());
    EXPECT_TRUE(snapshot::samePose(link.shown.at(a), quantised({6, 0, 0})));
}

TEST(PoseSnapshotTest, ABaselineTooOldIsReplacedByAWholePose) {
    Link link;
    const PoseKey a{400, 0};
    link.step({{a, quantised({1, 0, 0})}});
    // Snapshots of other objects go out and are lost until the baseline falls out of the history.
    for (int i = 0; i < snapshot::kMaxBaselineAge + 2; ++i) {
        link.writer.queue({401, 0}, quantised({float(i), 0, 0}));
        link.flush();
    }
    link.writer.queue(a, quantised({2, 3, 4}));
    link.flush();
    auto message = decodeMessage(link.inFlight.at(0));
    ASSERT_TRUE(message);
    const auto& entries = std::get<PoseSnapshotMessage>(*message).entries;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].baselineAge, 0);
    EXPECT_EQ(entries[0].fields, pose::kAllFields);
    ASSERT_TRUE(link.deliverAll());
    EXPECT_TRUE(snapshot::samePose(link.shown.at(a), quantised({2, 3, 4})));
}

TEST(PoseSnapshotTest, AnObjectThatLeftIsForgottenOnBothEnds) {
    Link link;
    const PoseKey gone{500, 1}, stays{501, 1};
    link.step({{gone, quantised({1, 0, 0})}, {stays, quantised({2, 0, 0})}});
    link.writer.queue(gone, quantised({3, 0, 0}));
    link.flush();  // in flight when the object leaves
    link.writer.forget(gone.objectId);
    link.reader.forget(gone.objectId);
    ASSERT_TRUE(link.deliverAll()) << "a late entry of an object that left is skipped";
    EXPECT_FALSE(link.shown.count(gone) && snapshot::samePose(link.shown.at(gone), quantised({3, 0, 0})));
    link.acknowledge();
    // The server keeps no baseline for it either: a pose queued for it now would go whole.
    link.writer.queue(gone, quantised({4, 0, 0}));
    link.writer.queue(stays, quantised({2, 0, 1}));
    link.flush();
    auto message = decodeMessage(link.inFlight.at(0));
    ASSERT_TRUE(message);
    const auto& entries = std::get<PoseSnapshotMessage>(*message).entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].baselineAge, 0) << "the forgotten one";
    EXPECT_NE(entries[1].baselineAge, 0) << "the one that stayed";
    ASSERT_TRUE(link.deliverAll());
    EXPECT_TRUE(snapshot::samePose(link.shown.at(stays), quantised({2, 0, 1})));
}

TEST(PoseSnapshotTest, ASnapshotTooLargeForADatagramIsSplit) {
    Link link;
    for (std::uint32_t i = 0; i < 300; ++i) link.writer.queue({5000 + i * 1000, 0}, quantised({float(i), 1, 2}, 10));
    EXPECT_EQ(link.flush(), 300);
    ASSERT_GT(link.inFlight.size(), 1u);
    for (auto& m : link.inFlight) EXPECT_LE(m.size(), snapshot::kTargetBytes);
    ASSERT_TRUE(link.deliverAll());
    EXPECT_EQ(link.shown.size(), 300u);
}

// The wire: a header byte (bits 0-3 fields, 4 relative, 5 full rotation, 6 baseline, 7 behaviour),
// the behaviour when it changes, the id delta as a variable-length number, the age less one, the fields.
TEST(PoseSnapshotTest, EntriesAreReadWithTheirRanges) {
    auto small = [](int v) { return Bytes{std::uint8_t(v + 32767), std::uint8_t((v + 32767) >> 8)}; };
    auto cat = [](std::initializer_list<Bytes> parts) {
        Bytes out{std::uint8_t(MessageType::PoseSnapshot), 7, 0};  // sequence 7
        for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    const Bytes xyz = [&] {
        Bytes b = small(1);
        for (auto& p : {small(2), small(3)}) b.insert(b.end(), p.begin(), p.end());
        return b;
    }();
    const Bytes yaw{0x00, 0x40};
    struct Case {
        const char* name;
        Bytes bytes;
        bool accepted;
    };
    const Case cases[] = {
        {"no entries", cat({{0, 0}}), true},
        {"one whole entry", cat({{1, 0}, {0x1F, 200, 1}, xyz, yaw}), true},
        {"a whole entry lacking a field", cat({{1, 0}, {0x1E, 200, 1}, small(2), small(3), yaw}), false},
        {"ids ascending", cat({{2, 0}, {0x1F, 1}, xyz, yaw, {0x1F, 1}, xyz, yaw}), true},
        {"an id repeated", cat({{2, 0}, {0x1F, 1}, xyz, yaw, {0x1F, 0}, xyz, yaw}), false},
        {"the same id, a later behaviour", cat({{2, 0}, {0x1F, 1}, xyz, yaw, {0x9F, 1, 0}, xyz, yaw}), true},
        {"a behaviour byte that changes nothing", cat({{1, 0}, {0x9F, 0, 1}, xyz, yaw}), false},
        {"a five-byte id delta", cat({{1, 0}, {0x1F, 0xFE, 0xFF, 0xFF, 0xFF, 0x0F}, xyz, yaw}), true},
        {"an id delta past 32 bits", cat({{1, 0}, {0x1F, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F}, xyz, yaw}), false},
        {"an id past the largest", cat({{1, 0}, {0x1F, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, xyz, yaw}), false},
        // The age travels less one: it is never 0.
        {"a baseline age of 32", cat({{1, 0}, {0x51, 1, 31}, small(1)}), true},
        {"a baseline age of 33", cat({{1, 0}, {0x51, 1, 32}, small(1)}), false},
        {"an absolute x of 4 bytes", cat({{1, 0}, {0x41, 1, 0}, {0, 0, 0, 0x80}}), true},
        {"an absolute x cut to 2 bytes", cat({{1, 0}, {0x41, 1, 0}, small(1)}), false},
        {"1024 entries", [&] {
             Bytes b = cat({{0x00, 0x04}});
             for (int i = 0; i < 1024; ++i) b.insert(b.end(), {0x51, 1, 1, 0xFF, 0x7F});
             return b;
         }(), true},
        {"1025 entries", cat({{0x01, 0x04}}), false},
        {"cut short", cat({{1, 0}, {0x1F, 200, 1}, xyz}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeMessage(c.bytes).has_value(), c.accepted) << c.name;
}

TEST(PoseSnapshotTest, TheReaderRefusesBaselinesItNeverHadOrCannotCombine) {
    auto entry = [](std::uint8_t age, std::uint8_t fields, std::uint8_t flags) {
        PoseSnapshotEntry e;
        e.key = {9, 0};
        e.baselineAge = age;
        e.fields = fields;
        e.pose.flags = flags;
        return e;
    };
    PoseSnapshotReader reader;
    std::vector<PoseSnapshotReader::Applied> out;
    PoseSnapshotEntry whole = entry(0, pose::kAllFields, pose::kRelativePosition);
    ASSERT_TRUE(reader.read({10, {whole}}, out));
    EXPECT_TRUE(reader.read({11, {entry(1, pose::kFieldX, pose::kRelativePosition)}}, out));
    EXPECT_FALSE(reader.read({13, {entry(1, pose::kFieldX, pose::kRelativePosition)}}, out)) << "never had 12";
    // The position changes encoding: every position field must come, the rotation need not.
    EXPECT_FALSE(reader.read({14, {entry(3, pose::kFieldX, 0)}}, out));
    EXPECT_TRUE(reader.read({14, {entry(3, pose::kFieldX | pose::kFieldY | pose::kFieldZ, 0)}}, out));
    EXPECT_FALSE(reader.read({15, {entry(5, pose::kFieldX, pose::kFullRotation | pose::kRelativePosition)}}, out));
    EXPECT_TRUE(reader.read({15, {entry(5, pose::kFieldRotation, pose::kFullRotation | pose::kRelativePosition)}}, out));
}

TEST(PoseSnapshotTest, TheAcknowledgementNamesTheNewestAndTheEarlierOnes) {
    PoseSnapshotReader reader;
    std::vector<PoseSnapshotReader::Applied> out;
    PoseAckMessage ack;
    EXPECT_FALSE(reader.takeAck(ack));
    for (std::uint16_t s : {65534, 65535, 2, 1}) ASSERT_TRUE(reader.read({s, {}}, out));  // wraps, one reordered
    ASSERT_TRUE(reader.takeAck(ack));
    EXPECT_EQ(ack.latest, 2);
    EXPECT_EQ(ack.earlier, 0b1101u);  // 1, (0 missing), 65535, 65534
    EXPECT_FALSE(reader.takeAck(ack)) << "nothing new arrived";
}

}  // namespace
}  // namespace kampus::net
