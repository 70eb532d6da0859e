/*
 * Passes a component's requests on to the engine: switching it runs the matching hook, Destroy
 * queues its removal, and its routines start and stop under it as owner.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace kampus {

Component::~Component() = default;

Engine& Component::engine() const { return gameObject_->engine(); }

void Component::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // Before Awake or on an inactive object only the flag changes; the engine reads it when it
    // wakes or activates the component.
    if (!awoken_ || destroyRequested_ || !gameObject_->activeInHierarchy()) return;
    if (on) engine().enableHook(this);
    else engine().disableHook(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyRequested_ && gameObject_->activeInHierarchy();
}

void Component::Destroy() {
    if (destroyRequested_) return;
    destroyRequested_ = true;
    engine().queueDestroy(this);
}

void Component::StartRoutine(Routine routine) { engine().startRoutine(this, std::move(routine)); }

void Component::StopAllRoutines() { engine().stopRoutines(this); }

}  // namespace kampus
