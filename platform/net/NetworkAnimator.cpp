/*
 * Mirrors bool changes and triggers of an animator between the copies of one object. A local
 * change leaves through send; an arriving one enters at OnBehaviourData and is played by apply,
 * which raises applyingRemote_ so that the animator's change event does not record and send it
 * again. Both routes keep the last value of each declared bool in bools_, which WriteSpawnState
 * writes for a joining client and ReadSpawnState plays back. Triggers are momentary and are not
 * kept.
 */
#include "platform/net/NetworkAnimator.h"

#include "platform/engine/GameObject.h"
#include "platform/net/NetworkObject.h"
#include "platform/net/Stream.h"

namespace kampus::net {
namespace {

constexpr std::size_t kMaxParameterName = 64;
constexpr std::uint16_t kMaxBools = 256;

struct Parameter {
    bool isTrigger = false;
    std::string name;
    bool value = false;
    template <class S> bool Serialize(S& s) {
        return serializeBool(s, isTrigger) && serializeString(s, name, kMaxParameterName) && serializeBool(s, value);
    }
};

}  // namespace

// With owner 3, only the client on connection 3 has authority and the server has none; with
// kNoConnection the server has it.
bool NetworkAnimator::HasAuthority() const { return OwnerId() != kNoConnection ? IsOwner() : IsServer(); }

void NetworkAnimator::Awake() {
    if (!animator) animator = gameObject().GetComponent<Animator>();
    if (animator)
        boolHandle_ = animator->boolChanged.Subscribe([this](const std::string& n, bool v) { onBoolChanged(n, v); }, lifetime());
}

void NetworkAnimator::OnDestroy() {
    if (animator && boolHandle_) animator->boolChanged.Unsubscribe(boolHandle_);
}

void NetworkAnimator::SetTrigger(const std::string& name) {
    // Before the object is spawned there is no authority to check, so the trigger simply plays
    // here.
    if (networked() && !HasAuthority()) return;
    if (animator) animator->SetTrigger(name);
    if (networked() && declared(name)) send(true, name, true);
}

void NetworkAnimator::SetBool(const std::string& name, bool value) {
    if (networked() && !HasAuthority()) return;
    if (animator) animator->SetBool(name, value);
}

bool NetworkAnimator::networked() const { return networkObject() && networkObject()->IsSpawned(); }

void NetworkAnimator::onBoolChanged(const std::string& name, bool value) {
    if (applyingRemote_ || !declared(name)) return;
    // Kept even while not networked, so a bool set before spawning is already in the spawn state.
    bools_[name] = value;
    if (networked() && HasAuthority()) send(false, name, value);
}

void NetworkAnimator::send(bool isTrigger, const std::string& name, bool value) {
    Parameter p{isTrigger, name, value};
    std::vector<std::uint8_t> payload;
    WriteStream s(payload);
    if (!p.Serialize(s)) return;  // a name too long for the wire
    if (IsServer()) SendToObservers(std::move(payload), Channel::Reliable);
    else SendToServer(std::move(payload), Channel::Reliable);
}

bool NetworkAnimator::OnBehaviourData(std::span<const std::uint8_t> payload, int sender) {
    ReadStream s(payload);
    Parameter p;
    // Bytes left over after the three fields make the payload malformed, just as missing ones do.
    if (!p.Serialize(s) || !s.atEnd()) return false;
    if (!declared(p.name)) return true;  // not this body's: nothing to play, keep or pass on
    if (IsServer()) {
        // The owner drives its animator: the server plays it too and passes it on to the others.
        if (sender != OwnerId()) return true;
        apply(p.isTrigger, p.name, p.value);
        std::vector<std::uint8_t> relay(payload.begin(), payload.end());
        // The sender is left out because SetTrigger or its own bool change already played there; a
        // relayed trigger would fire twice.
        SendToObservers(std::move(relay), Channel::Reliable, sender);
        return true;
    }
    if (!HasAuthority()) apply(p.isTrigger, p.name, p.value);
    return true;
}

void NetworkAnimator::apply(bool isTrigger, const std::string& name, bool value) {
    // Recorded before the animator check, so a server copy without an animator still has the state
    // for later joiners.
    if (!isTrigger) bools_[name] = value;
    if (!animator) return;
    applyingRemote_ = true;
    if (isTrigger) animator->SetTrigger(name);
    else animator->SetBool(name, value);
    applyingRemote_ = false;
}

void NetworkAnimator::WriteSpawnState(WriteStream& s) const {
    std::uint16_t count = std::uint16_t(std::min<std::size_t>(bools_.size(), kMaxBools));
    if (!serializeInt(s, count, std::uint16_t(0), kMaxBools)) return;
    // The loop ends on count, not on the end of the map: of 300 bools the first 256 in name order
    // are written.
    for (auto it = bools_.begin(); count > 0; ++it, --count) {
        std::string name = it->first;
        bool value = it->second;
        if (!serializeString(s, name, kMaxParameterName) || !serializeBool(s, value)) return;
    }
}

bool NetworkAnimator::ReadSpawnState(ReadStream& s) {
    std::uint16_t count = 0;
    if (!serializeInt(s, count, std::uint16_t(0), kMaxBools)) return false;
    // Gathered first and applied only once the whole state has been read, so a truncated one
    // changes nothing here.
    std::map<std::string, bool> received;
    for (std::uint16_t i = 0; i < count; ++i) {
        std::string name;
        bool value = false;
        if (!serializeString(s, name, kMaxParameterName) || !serializeBool(s, value)) return false;
        if (declared(name)) received[name] = value;
    }
    // Looked up here as well, so this does not depend on Awake having run.
    if (!animator) animator = gameObject().GetComponent<Animator>();
    for (auto& [name, value] : received) apply(false, name, value);
    return true;
}

}  // namespace kampus::net
