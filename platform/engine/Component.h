// The base of every behaviour attached to a GameObject: the engine calls the hooks a component
// overrides, only while its object is active and the component enabled.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Routine.h"

namespace kampus {

class Engine;
class GameObject;
class Collider;

class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Active object and enabled component: the hooks run.
    bool isActiveAndEnabled() const;

    // Destroys this component at the end of the frame.
    void Destroy();
    bool destroyed() const { return destroyRequested_; }

    // A token that expires when this component is destroyed; continuations and event handlers bound
    // to it are skipped afterwards.
    std::weak_ptr<void> lifetime() const { return alive_; }

    // Starts a routine owned by this component: it runs until its first wait right away, and ends
    // when it finishes, when the component is destroyed or when its object is deactivated.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The base versions mark themselves unused, so the engine stops calling a hook that a component
    // does not override (most components of a body or a screen override none).
    virtual void Update() { unusedHooks_ |= kUpdateHook; }
    virtual void LateUpdate() { unusedHooks_ |= kLateUpdateHook; }
    virtual void FixedUpdate() { unusedHooks_ |= kFixedUpdateHook; }
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Physics;

    static constexpr unsigned kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4;
    unsigned unusedHooks_ = 0;
    unsigned listedIn_ = 0;  // bits of the engine's hook lists that hold it
    std::size_t liveIndex_ = 0;  // its place in the engine's list of attached components
    GameObject* gameObject_ = nullptr;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyRequested_ = false;
    bool destroyedHookRan_ = false;
};

}  // namespace kampus
