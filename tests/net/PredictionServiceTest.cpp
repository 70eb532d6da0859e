// The prediction service on the layer's tick, over the in-memory link: what the owner stores and
// sends, what the server queues, takes and sends back, how the owner corrects and replays, and what
// it refuses from the wire. The predicted value here is one number moved by each tick's input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <limits>

#include "platform/net/Prediction.h"
#include "tests/support/MemoryWorld.h"

namespace kampus::test {
namespace {

// One tick's input. Serialize leaves out the tick, because the message carries it separately ahead
// of the step, and IsEmpty ignores it, so a zero step is empty whatever its tick.
struct StepInput {
    float step = 0;
    std::uint32_t tick = 0;
    bool IsEmpty() const { return step == 0; }
    void Clamp() { step = std::clamp(step, -1.f, 1.f); }
    template <class S>
    bool Serialize(S& s) { return net::serializeFloat(s, step); }
};

struct StepState {
    float value = 0;
    std::uint32_t tick = 0;
    template <class S>
    bool Serialize(S& s) { return net::serializeFloat(s, value); }
};

// A predicted number: the owner feeds one scripted input per tick.
class Stepper : public net::NetworkBehaviour {
public:
    float value = 0;
    std::deque<float> script;  // owner: the inputs of its next ticks (then zero)
    std::vector<std::uint32_t> serverRan;  // server: ticks of the owner's inputs it ran
    // steps counts each call of Move, empty inputs and replays included, so on the server it also
    // serves as a tick counter for an owned player.
    int steps = 0, replays = 0, replaySteps = 0, corrections = 0;
    int inputMessages = 0, stateMessages = 0;  // what reached this copy

    net::Prediction<StepInput, StepState> prediction{this, &Stepper::Move, &Stepper::Correct};

    void sendToServerAnyway(std::vector<std::uint8_t> payload) { SendToServer(std::move(payload), net::Channel::Unreliable); }

protected:
    void Awake() override {
        prediction.onReplayStep = [this] { ++replaySteps; };
        net::NetworkManager::Find(engine())->timeManager().OnTick.Subscribe([this] { OnTick(); }, lifetime());
    }
    bool OnBehaviourData(std::span<const std::uint8_t> payload, int sender) override {
        ++(IsServer() ? inputMessages : stateMessages);
        return prediction.Receive(payload, sender);
    }

private:
    // The server first runs one input and then hands over the value that came out, so a state
    // includes the input of its own tick. Copies that are neither server nor owner do nothing
    // here.
    void OnTick() {
        if (IsServer()) {
            prediction.Replicate({});
            prediction.Reconcile({value});
        } else if (IsOwner()) {
            // A waiting state is applied before the new input is fed, so the replay covers only
            // inputs of earlier ticks and the new one runs once on top of the corrected value.
            prediction.Reconcile();
            float next = 0;
            if (!script.empty()) next = script.front(), script.pop_front();
            prediction.Replicate({next});
        }
    }
    void Move(StepInput in, bool asServer, bool replaying) {
        ++steps;
        if (replaying) ++replays;
        // Ticks without a queued input also reach Move, with an empty one; leaving those out keeps
        // serverRan to the inputs that came from the owner.
        if (asServer && !in.IsEmpty()) serverRan.push_back(in.tick);
        value += in.step;
    }
    // Sets the value outright instead of adding to it: the replay that follows calls Move for the
    // inputs still unconfirmed and adds them again.
    void Correct(StepState state, bool) {
        ++corrections;
        value = state.value;
    }
};

GameObject& stepperPlayer(Engine& e) {
    GameObject& root = e.CreateObject("Player");
    root.AddComponent<net::NetworkObject>();
    root.AddComponent<Stepper>();
    return root;
}

// A message of records as an owner would send it: the count (one byte, count - 1), then per record
// its tick and step. `extra` bytes go after it.
std::vector<std::uint8_t> inputsMessage(std::uint32_t count, std::uint32_t firstTick, float step,
                                        std::vector<std::uint8_t> extra = {}) {
    std::vector<std::uint8_t> out;
    net::WriteStream s(out);
    // The count travels less one: 32 records give 31, 33 give 32, and 0xFF announces 256, so no
    // byte value can mean an empty message.
    std::uint8_t countByte = std::uint8_t(count - 1);
    s.bytes(&countByte, 1);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t tick = firstTick + i;
        std::uint32_t bits;
        // The bits are copied as they are, so a NaN or an infinity reaches the wire for the
        // refusal cases.
        std::memcpy(&bits, &step, 4);
        net::serializeValue(s, tick);
        net::serializeValue(s, bits);
    }
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

std::vector<std::uint8_t> stateMessage(std::uint32_t tick, float value) {
    std::vector<std::uint8_t> out;
    net::WriteStream s(out);
    net::serializeValue(s, tick);
    net::serializeFloat(s, value);
    return out;
}

class PredictionServiceTest : public ::testing::Test {
protected:
    explicit PredictionServiceTest(int clients = 2) : world(clients, [](Engine&) {}, stepperPlayer) {}

    // The copy, inside engine e, of the player that belongs to the given client; onServer() and
    // owner() are two copies of client 0's player.
    Stepper& in(Engine& e, int owner) { return *world.playerIn(e, owner)->gameObject().GetComponent<Stepper>(); }
    Stepper& onServer() { return in(world.server(), 0); }
    Stepper& owner() { return in(world.client(0), 0); }
    // Steps until the server has run `n` more ticks of the object (its step count grows by n).
    void serverTicks(int n) {
        // The server calls Move once per tick for an owned player, even with nothing queued, so
        // steps measures its ticks. A failed ASSERT leaves only this helper, and the calling test
        // goes on.
        const int target = onServer().steps + n;
        ASSERT_TRUE(world.stepUntil([&] { return onServer().steps >= target; }, 5));
    }

    MemoryWorld world;
};

TEST_F(PredictionServiceTest, OneInputIsSentOnItsTickAndTwoMoreAndConfirmedByThreeStates) {
    // A round trip of several ticks, so the resends go out before the confirmation is back.
    world.link().toServer = world.link().toClient = {.delay = 0.1};
    ASSERT_TRUE(world.connect(0));
    world.step(0.5);
    EXPECT_EQ(onServer().inputMessages, 0) << "empty inputs are not sent";
    owner().script = {0.5f};
    world.step(1.0);
    // Three messages arrive but serverRan holds one tick: the two resends carry a tick the server
    // has already taken, so they do not move the value again.
    EXPECT_EQ(onServer().inputMessages, 3);
    EXPECT_EQ(owner().stateMessages, 3);
    ASSERT_EQ(onServer().serverRan.size(), 1u);
    EXPECT_FLOAT_EQ(onServer().value, 0.5f);
    EXPECT_FLOAT_EQ(owner().value, 0.5f);
    EXPECT_TRUE(owner().prediction.storedInputs().empty()) << "the confirmed input is dropped";
    EXPECT_EQ(owner().prediction.lastStateTick(), onServer().serverRan.front());
}

TEST_F(PredictionServiceTest, WhileTheTransformMayChangeEmptyInputsAreStoredAndSentEveryTick) {
    ASSERT_TRUE(world.connect(0));
    owner().prediction.transformMayChange = true;
    const int ticksBefore = onServer().steps;
    world.step(1.0);
    const int serverTicks = onServer().steps - ticksBefore;
    EXPECT_GE(onServer().inputMessages, serverTicks - 1);
    EXPECT_GT(serverTicks, 25);
}

TEST_F(PredictionServiceTest, OverALossyLinkTheOwnerEndsWhereTheServerIs) {
    world.link().toServer = world.link().toClient = {.delay = 0.06, .jitter = 0.05, .loss = 0.25, .duplicate = 0.2};
    ASSERT_TRUE(world.connect(0));
    // Every seventh input is empty, and the others stay within 0.8 of zero, so Clamp never alters
    // what the owner predicted. At more than 25 ticks a second, as checked above, the 90 inputs
    // take under 3.6 s, and the rest of the 4 s lets the last states arrive.
    for (int i = 0; i < 90; ++i) owner().script.push_back(i % 7 == 0 ? 0.f : std::sin(float(i)) * 0.8f);
    world.step(4.0);
    EXPECT_NEAR(owner().value, onServer().value, 1e-4f);
    EXPECT_GT(owner().replays, 0) << "corrections replayed unconfirmed inputs";
    // The tallies show that the link really lost, repeated and reordered messages; without them a
    // quiet link could go unnoticed.
    EXPECT_GT(world.link().tallyToServer().lost, 0);
    EXPECT_GT(world.link().tallyToServer().duplicated, 0);
    EXPECT_GT(world.link().tallyToServer().reordered, 0);
    EXPECT_GT(world.link().tallyToClient().lost, 0);
    EXPECT_TRUE(world.managerOf(world.client(0)).client().started());
}

TEST_F(PredictionServiceTest, TheOwnerTakesAStateOnlyIfNewerThanTheLastItKept) {
    ASSERT_TRUE(world.connect(0));
    Stepper& me = owner();
    // Receive only keeps the state; the correction waits for the owner's next tick. Both arrive
    // before it, so 40 loses to 50 and Correct runs once.
    ASSERT_TRUE(me.prediction.Receive(stateMessage(50, 5.f), net::kNoConnection));
    ASSERT_TRUE(me.prediction.Receive(stateMessage(40, 4.f), net::kNoConnection));
    world.step(0.1);
    EXPECT_FLOAT_EQ(me.value, 5.f);
    EXPECT_EQ(me.corrections, 1);
    ASSERT_TRUE(me.prediction.Receive(stateMessage(45, 4.5f), net::kNoConnection));
    ASSERT_TRUE(me.prediction.Receive(stateMessage(50, 6.f), net::kNoConnection));
    world.step(0.2);
    EXPECT_FLOAT_EQ(me.value, 5.f) << "older and equal ticks are ignored";
    EXPECT_EQ(me.corrections, 1);
}

TEST_F(PredictionServiceTest, ACorrectionDropsTheConfirmedInputsAndReplaysTheRestOnePhysicsStepEach) {
    // A slow link: nothing the server sends arrives while the test looks.
    world.link().toServer = world.link().toClient = {.delay = 3.0};
    ASSERT_TRUE(world.connect(0));
    Stepper& me = owner();
    me.script = {1, 1, 1, 1, 1};
    ASSERT_TRUE(world.stepUntil([&] { return me.script.empty(); }));
    // A copy, because the correction below removes entries from the service's own list.
    const auto stored = me.prediction.storedInputs();
    ASSERT_EQ(stored.size(), 5u);

    // Confirming the second of five inputs drops two and leaves three of 1 each: 100 + 3 = 103.
    ASSERT_TRUE(me.prediction.Receive(stateMessage(stored[1].tick, 100.f), net::kNoConnection));
    world.step(0.1);
    EXPECT_FLOAT_EQ(me.value, 103.f) << "the server's value, then the three inputs after the confirmed one";
    EXPECT_EQ(me.replays, 3);
    EXPECT_EQ(me.replaySteps, 3);
    EXPECT_EQ(me.prediction.storedInputs().size(), 3u);

    // A state whose tick none of the stored inputs has confirms them all.
    ASSERT_TRUE(me.prediction.Receive(stateMessage(stored[4].tick + 1000, 7.f), net::kNoConnection));
    world.step(0.1);
    EXPECT_FLOAT_EQ(me.value, 7.f);
    EXPECT_TRUE(me.prediction.storedInputs().empty());
    EXPECT_EQ(me.replays, 3);
}

TEST_F(PredictionServiceTest, TheServerQueueIsCutTakesOnePerTickAndDiscardsTheOldestWhenMoreThanThreeWait) {
    ASSERT_TRUE(world.connect(0));
    Stepper& server = onServer();
    const int ownerId = world.managerOf(world.client(0)).client().connectionId();
    ASSERT_TRUE(server.prediction.Receive(inputsMessage(32, 1, 0.5f), ownerId));
    ASSERT_EQ(server.prediction.queuedInputs().size(), net::kDefaultMaxBufferedInputs);
    EXPECT_EQ(server.prediction.queuedInputs().front().tick, 23u) << "the oldest are cut";

    serverTicks(6);
    // While more than three wait, a tick discards the oldest and runs the next. Ten wait: 23 goes,
    // 24 runs; eight: 25 goes, 26 runs; six: 27 goes, 28 runs; four: 29 goes, 30 runs. Then two
    // are left, and 31 and 32 run without a discard.
    EXPECT_EQ(server.serverRan, (std::vector<std::uint32_t>{24, 26, 28, 30, 31, 32}));
    EXPECT_TRUE(server.prediction.queuedInputs().empty());
    EXPECT_EQ(server.prediction.lastTakenTick(), 32u);

    ASSERT_TRUE(server.prediction.Receive(inputsMessage(5, 30, 3.f), ownerId));  // 30..32 seen before
    ASSERT_EQ(server.prediction.queuedInputs().size(), 2u);
    EXPECT_EQ(server.prediction.queuedInputs().front().tick, 33u);
    EXPECT_FLOAT_EQ(server.prediction.queuedInputs().front().step, 1.f) << "inputs are clamped to -1..1";
}

TEST_F(PredictionServiceTest, RecordsThatDoNotDecodeAreRefused) {
    ASSERT_TRUE(world.connect(0));
    Stepper& server = onServer();
    const int ownerId = world.managerOf(world.client(0)).client().connectionId();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<std::uint8_t> payload;
        bool accepted;
    };
    // Receive returns false for a payload that does not decode as a whole. The lone 0xFF announces
    // 256 records and brings none; the last case announces one and stops inside it.
    const Case cases[] = {
        {"the most records a message may hold", inputsMessage(32, 1, 0.5f), true},
        {"one record too many", inputsMessage(33, 100, 0.5f), false},
        {"no record", {0xFF}, false},
        {"a float that is not a number", inputsMessage(1, 200, nan), false},
        {"an infinite float", inputsMessage(1, 201, std::numeric_limits<float>::infinity()), false},
        {"a byte left over", inputsMessage(1, 202, 0.5f, {0}), false},
        {"a record cut short", {0x00, 1, 0, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(server.prediction.Receive(c.payload, ownerId), c.accepted) << c.name;
}

TEST_F(PredictionServiceTest, RecordsFromAClientThatDoesNotOwnTheObjectAreNotQueued) {
    ASSERT_TRUE(world.connect(0));
    ASSERT_TRUE(world.connect(1));
    Stepper& server = onServer();
    in(world.client(1), 0).sendToServerAnyway(inputsMessage(3, 1, 1.f));
    world.step(0.5);
    EXPECT_TRUE(server.prediction.queuedInputs().empty());
    // An input could have been queued and already run in that half second, so an empty queue alone
    // would not prove it was ignored.
    EXPECT_TRUE(server.serverRan.empty());
    EXPECT_FLOAT_EQ(server.value, 0.f);
    const int otherId = world.managerOf(world.client(1)).client().connectionId();
    // Handed straight to the service, the records decode, so the result is true, but the sender is
    // not the owner and nothing is queued.
    EXPECT_TRUE(server.prediction.Receive(inputsMessage(3, 1, 1.f), otherId));
    EXPECT_TRUE(server.prediction.queuedInputs().empty()) << "the service checks the sender too";
}

// Scene objects belong to nobody: no input drives them, so the server runs nothing for them.
TEST(PredictionWithoutOwner, TheServerRunsNothingForAnObjectWithoutAConnectedOwner) {
    MemoryWorld world(1, [](Engine& e) { stepperPlayer(e).name = "Shared"; }, stepperPlayer);
    ASSERT_TRUE(world.connect(0));
    world.step(1.0);
    Stepper& shared = *world.server().Find("Shared")->GetComponent<Stepper>();
    // Move counts even empty inputs, so zero means it was never called; the player below shows
    // that ticks did run meanwhile.
    EXPECT_EQ(shared.steps, 0);
    Stepper& player = *world.playerIn(world.server(), 0)->gameObject().GetComponent<Stepper>();
    EXPECT_GT(player.steps, 20) << "the owned player runs every tick";
}

}  // namespace
}  // namespace kampus::test
