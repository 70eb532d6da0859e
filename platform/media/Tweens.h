// The tweening service: moves a value (a float, an object's local or world position, one axis of
// it, a widget's rect coordinate) from where it is to a target over a duration, on the engine clock.
//
//     auto& tweens = engine.service<media::Tweens>();
//     tweens.MoveLocalY(car, floorY, LiftSpeed).setOnComplete([this] { OnArive(); }, lifetime());
//
// Traps:
// - The start value is read when the tween is made; the first step happens in the next frame's
//   service poll (before Update), with that frame's scaled frame time.
// - Tweens of the same target do not cancel each other; the one made last writes last. Cancel first
//   when a new move replaces the old one.
// - A tween whose target object is destroyed ends silently: no more writes, no completion.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/media/Ease.h"
#include "platform/ui/Widget.h"

namespace kampus::media {

using TweenId = std::uint64_t;

// One running tween. The reference a Tweens call returns is for setting it up right away; keep the
// id, not the reference, to cancel it later.
class Tween {
public:
    TweenId id() const { return id_; }
    Tween& setEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    // Runs once, after the final value is written. With an `owner` token, it is skipped once the
    // owner is gone.
    Tween& setOnComplete(std::function<void()> fn, std::weak_ptr<void> owner = {});

private:
    friend class Tweens;
    TweenId id_ = 0;
    GameObject* target_ = nullptr;  // null for a value tween
    std::weak_ptr<void> targetAlive_;  // the moved object, or a value tween's owner
    std::weak_ptr<void> completionOwner_;
    bool completionOwned_ = false;
    double duration_ = 0, elapsed_ = 0;
    Ease ease_ = kDefaultEase;
    std::function<void(float)> apply_;  // writes the value at an eased fraction
    std::function<void()> onComplete_;
    bool ended_ = false;
};

class Tweens : public EngineService {
public:
    explicit Tweens(Engine& engine) : engine_(engine) {}

    Tween& MoveLocal(GameObject& target, Vec3 to, double seconds);
    Tween& MoveLocalX(GameObject& target, float to, double seconds);
    Tween& MoveLocalY(GameObject& target, float to, double seconds);
    Tween& Move(GameObject& target, Vec3 worldTo, double seconds);
    // A widget's rect x or y (reference pixels, relative to its anchor).
    Tween& MoveRectX(ui::Widget& target, float to, double seconds);
    Tween& MoveRectY(ui::Widget& target, float to, double seconds);
    // Calls `set` each step with the value between `from` and `to`; `owner` (a component's
    // lifetime) ends the tween silently when it expires, so an empty token ends it at once.
    Tween& Value(float from, float to, double seconds, std::function<void(float)> set, std::weak_ptr<void> owner);

    // Stops without completion. Unknown or ended ids do nothing.
    void Cancel(TweenId id);
    // Stops every tween of this object (value tweens have none).
    void Cancel(const GameObject& target);
    bool IsTweening(const GameObject& target) const;
    bool IsRunning(TweenId id) const;
    std::size_t runningCount() const;

    void pollFrame() override;

private:
    Tween& add(GameObject* target, double seconds, std::function<void(float)> apply);
    // Moves one float that lives as long as `owner` (a coordinate of it or of one of its widgets).
    Tween& moveField(GameObject& owner, float& field, float to, double seconds);
    bool alive(const Tween& t) const;

    Engine& engine_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    TweenId next_ = 0;
};

}  // namespace kampus::media
