// The engine's collision world (engine.service<Physics>()): every active collider, ray casts,
// shape sweeps for the character controller, and the trigger enter/exit checks, run at each fixed
// step of the engine or by hand with Simulate().
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/RaycastHit.h"

namespace kampus {

class Collider;

class Physics : public EngineService {
public:
    explicit Physics(Engine& engine);
    ~Physics() override;

    // Nearest collider on the ray within `maxDistance` whose object's layer is in `layerMask`
    // (`ignored`, if given, is passed through: a body probing from inside itself).
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                                      unsigned layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore,
                                      const Collider* ignored = nullptr);

    // Runs the trigger checks now (a replay steps the world by hand; the fixed step calls it while
    // autoSimulation is on).
    void Simulate();
    bool autoSimulation = true;
    // The scene's world gravity (units per second squared); movement controllers read it each step.
    Vec3 gravity{0, -9.81f, 0};

    // The first solid collider (no trigger, not `mover`) that `mover`'s shape meets when moved from
    // centre `from` to centre `to`; only hits against the direction of travel count, so a shape
    // resting on a surface slides along it freely. distance is along the travel.
    std::optional<RaycastHit> Sweep(const Collider& mover, Vec3 from, Vec3 to);

    static constexpr float kUnlimited = 1e6f;

    void fixedStep() override;

private:
    friend class Collider;
    using Pair = std::pair<Collider*, Collider*>;  // (trigger, other)
    struct World;

    void add(Collider& c);
    // Takes `c` out of the world; its trigger pairs end (raising exits unless its object is being torn down).
    void remove(Collider& c, bool raiseExits = true);
    // Brings every collider's Bullet object up to its GameObject's transform.
    void syncAll();
    void raiseEnter(Collider& trigger, Collider& other);
    void raiseExit(Collider& trigger, Collider& other);

    Engine& engine_;
    std::unique_ptr<World> world_;
    std::vector<Collider*> colliders_;
    // Pairs overlapping at the last check, in the order they began.
    std::vector<Pair> touching_;
};

}  // namespace kampus
