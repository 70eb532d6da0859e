// Replicates an Animator's triggers and bools. Where this copy has authority (the owning client of
// an owned object, the server otherwise) triggers set through SetTrigger and every bool change of
// the animator travel to all other copies; the server keeps the bools for clients that join later.
// Only the parameters the body declares travel or are kept, so a peer cannot make a copy hold
// names without end.
//
// Traps:
// - Triggers must go through NetworkAnimator::SetTrigger; bools may be set on the Animator itself.
// - A parameter left out of `parameters` plays only on the copy that set it.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Event.h"
#include "platform/net/NetworkBehaviour.h"

namespace kampus::net {

class NetworkAnimator : public NetworkBehaviour {
public:
    // The replicated animator; the Animator of this object when left null.
    Animator* animator = nullptr;
    // The trigger and bool names of the body's animation; others never leave this copy.
    std::set<std::string> parameters;

    // Sets the trigger here and on every other copy (ignored where this copy has no authority).
    void SetTrigger(const std::string& name);
    // Sets a bool on the animator, which replicates it where this copy has authority.
    void SetBool(const std::string& name, bool value);

    bool HasAuthority() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool OnBehaviourData(std::span<const std::uint8_t> payload, int sender) override;
    void WriteSpawnState(WriteStream& s) const override;
    bool ReadSpawnState(ReadStream& s) override;

private:
    bool networked() const;
    bool declared(const std::string& name) const { return parameters.count(name) > 0; }
    void onBoolChanged(const std::string& name, bool value);
    void send(bool isTrigger, const std::string& name, bool value);
    void apply(bool isTrigger, const std::string& name, bool value);

    std::map<std::string, bool> bools_;  // replicated bool state
    EventHandle boolHandle_ = 0;
    bool applyingRemote_ = false;
};

}  // namespace kampus::net
