// Client-side prediction with server reconciliation, for an object that its owner drives by input
// (the predicted player body; a whiteboard or any other owner-driven object may use it too). The
// owner runs each tick's input at once and sends it stamped with its tick; the server runs the
// owner's inputs one per tick in tick order and sends back the resulting state; the owner corrects
// itself to that state and replays the inputs the server has not run yet.
//
//   class Mover : public NetworkBehaviour {
//       Prediction<MoveInput, MoveState> prediction_{this, &Mover::Move, &Mover::Correct};
//       void Move(MoveInput in, bool asServer, bool replaying);   // the step, the same everywhere
//       void Correct(MoveState state, bool asServer);               // take the server's state
//       bool OnBehaviourData(std::span<const std::uint8_t> p, int sender) override {
//           return prediction_.Receive(p, sender);
//       }
//   };
//   // at every network tick — owner:  prediction_.Reconcile(); prediction_.Replicate(input);
//   //                        server: prediction_.Replicate({}); prediction_.Reconcile(stateNow);
//
// Input: a `tick` field, `bool IsEmpty() const`, `void Clamp()` (limits a peer's values) and a
// Serialize(S&) of its other fields. State: a `tick` field and a Serialize(S&) of its other fields.
//
// Traps:
// - Both directions travel on the unreliable channel: the resends below stand in for reliability.
// - A record from the wire that does not decode (a non-finite float, too many records) disconnects
//   its sender; inputs that decode are clamped, not refused.
// - Only the owning connection's records are taken (the layer already drops anybody else's data).
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/net/NetTypes.h"
#include "platform/net/NetworkBehaviour.h"
#include "platform/net/Stream.h"

namespace kampus::net {

// Ticks after the last stored input on which the owner sends its unconfirmed inputs again, and
// ticks after the last input the server took on which it sends its state again.
inline constexpr int kPredictionResendTicks = 2;
// Most inputs in one message; the owner keeps no more unconfirmed ones than this (about a second
// at the default tick rate), so a long outage costs a correction, not an ever-growing message.
inline constexpr std::uint32_t kMaxInputsPerMessage = 32;
// Inputs the server takes without discarding: beyond this many waiting, the oldest goes first.
inline constexpr std::size_t kInputsKeptWaiting = 3;
// The server's default limit of queued inputs per object.
inline constexpr std::size_t kDefaultMaxBufferedInputs = 10;

// The prediction service's door into the layer (sending, the tick, who is connected); the same for
// every kind of record.
class PredictionLink {
public:
    explicit PredictionLink(NetworkBehaviour& behaviour) : behaviour_(behaviour) {}
    NetworkBehaviour& behaviour() const { return behaviour_; }
    std::uint32_t tick() const;
    // The server's copy of an object whose owning client is connected.
    bool serverWithConnectedOwner() const;
    void sendToServer(std::vector<std::uint8_t> payload);
    void sendToOwner(std::vector<std::uint8_t> payload);

private:
    NetworkBehaviour& behaviour_;
};

template <class Input, class State>
class Prediction {
public:
    using ReplicateFn = std::function<void(Input&, bool asServer, bool replaying)>;
    using ReconcileFn = std::function<void(State&, bool asServer)>;

    template <class T, class C>
        requires std::derived_from<T, C> && std::derived_from<T, NetworkBehaviour>
    Prediction(T* self, void (C::*replicate)(Input, bool, bool), void (C::*reconcile)(State, bool))
        : link_(*self),
          replicate_([self, replicate](Input& in, bool asServer, bool replaying) { (self->*replicate)(in, asServer, replaying); }),
          reconcile_([self, reconcile](State& s, bool asServer) { (self->*reconcile)(s, asServer); }) {}

    // --- settings ---
    // The server's limit of queued inputs for this object.
    std::size_t maxBufferedInputs = kDefaultMaxBufferedInputs;
    // Set while something other than input may move the object (a lift carrying it): the owner
    // then stores and sends even empty inputs, so the server keeps stepping it in time.
    bool transformMayChange = false;
    // Called after each replayed input (steps the physics scene by hand).
    std::function<void()> onReplayStep;

    // One tick's input. Owner: stamps, stores and sends it (see the file header) and runs the step.
    // Server: runs the step with the owner's next queued input instead (`input` is not used).
    void Replicate(Input input) {
        NetworkBehaviour& b = link_.behaviour();
        if (b.IsServer()) return replicateOnServer();
        if (!b.IsOwner()) return;
        input.Clamp();
        input.tick = link_.tick();
        if (!input.IsEmpty() || transformMayChange) {
            if (stored_.size() >= kMaxInputsPerMessage) stored_.pop_front();
            stored_.push_back(input);
            resendsLeft_ = kPredictionResendTicks;
            sendStored();
        } else if (resendsLeft_ > 0) {
            --resendsLeft_;
            sendStored();
        }
        replicate_(input, false, false);
    }

    // Server: sends `current` (the state after this tick) to the owner while sends are due. Owner:
    // applies the server's latest state, if a newer one came, and replays what it has not confirmed.
    void Reconcile(State current = {}) {
        NetworkBehaviour& b = link_.behaviour();
        if (b.IsServer()) return reconcileOnServer(current);
        if (b.IsOwner()) applyServerState();
    }

    // Data from the other side (forward the behaviour's OnBehaviourData here). False when it does
    // not decode (the layer disconnects its sender).
    bool Receive(std::span<const std::uint8_t> payload, int sender) {
        NetworkBehaviour& b = link_.behaviour();
        if (b.IsServer()) return receiveInputs(payload, sender);
        return receiveState(payload);
    }

    // --- state, for tests and displays ---
    const std::deque<Input>& storedInputs() const { return stored_; }
    const std::deque<Input>& queuedInputs() const { return queue_; }
    std::optional<std::uint32_t> lastTakenTick() const { return lastTaken_; }
    std::optional<std::uint32_t> lastStateTick() const { return lastKept_; }

private:
    // --- owner ---
    void sendStored() {
        if (stored_.empty()) return;
        std::vector<std::uint8_t> payload;
        WriteStream s(payload);
        std::uint32_t count = std::uint32_t(stored_.size());
        if (!serializeInt(s, count, 1u, kMaxInputsPerMessage)) return;
        for (Input in : stored_)
            if (!(serializeValue(s, in.tick) && in.Serialize(s))) return;
        link_.sendToServer(std::move(payload));
    }

    bool receiveState(std::span<const std::uint8_t> payload) {
        ReadStream s(payload);
        State state{};
        if (!(serializeValue(s, state.tick) && state.Serialize(s) && s.atEnd())) return false;
        if (!link_.behaviour().IsOwner()) return true;
        // Unreliable packets arrive late and out of order: an older state would undo newer ones.
        if (lastKept_ && state.tick <= *lastKept_) return true;
        lastKept_ = state.tick;
        pending_ = state;
        return true;
    }

    void applyServerState() {
        if (!pending_) return;
        State state = *pending_;
        pending_.reset();
        reconcile_(state, false);
        auto confirmed = std::find_if(stored_.begin(), stored_.end(), [&](const Input& in) { return in.tick == state.tick; });
        // Without that input among ours, the server is past everything we hold.
        stored_.erase(stored_.begin(), confirmed == stored_.end() ? stored_.end() : confirmed + 1);
        for (Input& in : stored_) {
            Input replayed = in;
            replicate_(replayed, false, true);
            if (onReplayStep) onReplayStep();
        }
    }

    // --- server ---
    bool receiveInputs(std::span<const std::uint8_t> payload, int sender) {
        ReadStream s(payload);
        std::uint32_t count = 0;
        if (!serializeInt(s, count, 1u, kMaxInputsPerMessage)) return false;
        std::vector<Input> inputs(count);
        for (Input& in : inputs)
            if (!(serializeValue(s, in.tick) && in.Serialize(s))) return false;
        if (!s.atEnd()) return false;
        if (sender != link_.behaviour().OwnerId()) return true;
        // An owner sends oldest first, so the queue stays in tick order; what is not newer than the
        // last taken in was resent, or overtaken by a later packet.
        for (Input& in : inputs) {
            if (lastReceived_ && in.tick <= *lastReceived_) continue;
            in.Clamp();
            lastReceived_ = in.tick;
            queue_.push_back(in);
        }
        while (queue_.size() > maxBufferedInputs) queue_.pop_front();
        return true;
    }

    void replicateOnServer() {
        // Without a connected owner nobody drives the object (and a server-owned one is not predicted).
        if (!link_.serverWithConnectedOwner()) return;
        Input input{};
        if (queue_.size() > kInputsKeptWaiting) queue_.pop_front();
        if (!queue_.empty()) {
            input = queue_.front();
            queue_.pop_front();
            lastTaken_ = input.tick;
            stateSendsLeft_ = 1 + kPredictionResendTicks;
        }
        replicate_(input, true, false);
    }

    void reconcileOnServer(State current) {
        if (stateSendsLeft_ == 0 || !lastTaken_ || !link_.serverWithConnectedOwner()) return;
        --stateSendsLeft_;
        current.tick = *lastTaken_;
        std::vector<std::uint8_t> payload;
        WriteStream s(payload);
        if (!(serializeValue(s, current.tick) && current.Serialize(s))) return;  // a broken state is not worth sending
        link_.sendToOwner(std::move(payload));
    }

    PredictionLink link_;
    ReplicateFn replicate_;
    ReconcileFn reconcile_;
    // Owner: inputs the server has not confirmed, oldest first; the newest state it sent.
    std::deque<Input> stored_;
    int resendsLeft_ = 0;
    std::optional<State> pending_;
    std::optional<std::uint32_t> lastKept_;
    // Server: the owner's inputs waiting, in tick order.
    std::deque<Input> queue_;
    std::optional<std::uint32_t> lastReceived_;
    std::optional<std::uint32_t> lastTaken_;
    int stateSendsLeft_ = 0;
};

}  // namespace kampus::net
