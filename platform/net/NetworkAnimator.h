// Replicates an Animator's triggers and bools. Where this copy has authority (the owning client of
// an owned object, the server otherwise) triggers set through SetTrigger and every bool change of
// the animator travel to all other copies; the server keeps the bools for clients that join later.
//
// Trap: triggers must go through NetworkAnimator::SetTrigger; bools may be set on the Animator itself.
#pragma once

#include <map>
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Event.h"
#include "platform/net/NetworkBehaviour.h"

namespace kampus::net {

class NetworkAnimator : public NetworkBehaviour {
public:
    // The replicated animator; the Animator of this object when left null.
    Animator* animator = nullptr;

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
    void onBoolChanged(const std::string& name, bool value);
    void send(bool isTrigger, const std::string& name, bool value);
    void apply(bool isTrigger, const std::string& name, bool value);

    std::map<std::string, bool> bools_;  // replicated bool state
    EventHandle boolHandle_ = 0;
    bool applyingRemote_ = false;
};

}  // namespace kampus::net
