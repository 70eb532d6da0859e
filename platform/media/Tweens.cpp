/*
 * Animates values by storing closures that write the value for an eased fraction, and stepping
 * them once per frame. The factory methods read the start value, build the closure and pass it to
 * add, which owns the tween from then on. pollFrame advances the time, calls the closure and
 * raises the completion. Cancelling just sets ended_; the list shrinks at the end of pollFrame, so
 * callbacks may cancel or add tweens during the walk.
 */
#include "platform/media/Tweens.h"

#include <algorithm>

#include "platform/engine/ObjectWatch.h"

namespace kampus::media {

Tween& Tween::setOnComplete(std::function<void()> fn, std::weak_ptr<void> owner) {
    onComplete_ = std::move(fn);
    if (!owner.expired()) {
        completionOwner_ = std::move(owner);
        // An empty weak_ptr also reads as expired, so this flag tells a completion without an
        // owner from one whose owner has gone.
        completionOwned_ = true;
    }
    return *this;
}

Tween& Tweens::add(GameObject* target, double seconds, std::function<void(float)> apply) {
    auto t = std::make_unique<Tween>();
    t->id_ = ++next_;
    t->target_ = target;
    // The closures hold plain references into the target; this token lets pollFrame stop before
    // writing to a destroyed object.
    if (target) t->targetAlive_ = watchObject(*target);
    // A negative duration becomes 0, and such a tween writes its end value and completes in its
    // first step.
    t->duration_ = std::max(0.0, seconds);
    t->apply_ = std::move(apply);
    // The list holds pointers, so a Tween keeps its address when the vector grows; the returned
    // reference and the one held in pollFrame rely on that.
    tweens_.push_back(std::move(t));
    return *tweens_.back();
}

Tween& Tweens::MoveLocal(GameObject& target, Vec3 to, double seconds) {
    const Vec3 from = target.localPosition;
    return add(&target, seconds, [&target, from, to](float k) { target.localPosition = Vec3::lerp(from, to, k); });
}

Tween& Tweens::MoveLocalX(GameObject& target, float to, double seconds) {
    return moveField(target, target.localPosition.x, to, seconds);
}

Tween& Tweens::MoveLocalY(GameObject& target, float to, double seconds) {
    return moveField(target, target.localPosition.y, to, seconds);
}

Tween& Tweens::Move(GameObject& target, Vec3 worldTo, double seconds) {
    const Vec3 from = target.position();
    return add(&target, seconds, [&target, from, worldTo](float k) { target.SetPosition(Vec3::lerp(from, worldTo, k)); });
}

// The widget dies with its object, so watching the object covers the rect too.
Tween& Tweens::MoveRectX(ui::Widget& target, float to, double seconds) {
    return moveField(target.gameObject(), target.rect.x, to, seconds);
}

Tween& Tweens::MoveRectY(ui::Widget& target, float to, double seconds) {
    return moveField(target.gameObject(), target.rect.y, to, seconds);
}

// The closure keeps a reference to the field, so the field must not outlive its owner's watch.
// From 2 to 10, a fraction of 0.25 writes 4.
Tween& Tweens::moveField(GameObject& owner, float& field, float to, double seconds) {
    const float from = field;
    return add(&owner, seconds, [&field, from, to](float k) { field = from + (to - from) * k; });
}

Tween& Tweens::Value(float from, float to, double seconds, std::function<void(float)> set, std::weak_ptr<void> owner) {
    Tween& t = add(nullptr, seconds, [set = std::move(set), from, to](float k) { set(from + (to - from) * k); });
    // With no target, alive looks at this token alone, so it has to be set before the next poll.
    t.targetAlive_ = std::move(owner);
    return t;
}

void Tweens::Cancel(TweenId id) {
    for (auto& t : tweens_)
        if (t->id_ == id) t->ended_ = true;
}

void Tweens::Cancel(const GameObject& target) {
    for (auto& t : tweens_)
        if (t->target_ == &target) t->ended_ = true;
}

bool Tweens::IsTweening(const GameObject& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return !t->ended_ && t->target_ == &target && alive(*t); });
}

bool Tweens::IsRunning(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return !t->ended_ && t->id_ == id && alive(*t); });
}

std::size_t Tweens::runningCount() const {
    return std::count_if(tweens_.begin(), tweens_.end(), [&](const auto& t) { return !t->ended_ && alive(*t); });
}

bool Tweens::alive(const Tween& t) const {
    return t.target_ ? watchedObject(t.target_, t.targetAlive_) != nullptr : !t.targetAlive_.expired();
}

void Tweens::pollFrame() {
    const double dt = engine_.time().deltaTime;
    // Tweens made by a completion callback start stepping next frame; the list may grow meanwhile,
    // so walk by index over the ones present now.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = *tweens_[i];
        if (t.ended_) continue;
        if (!alive(t)) {
            t.ended_ = true;
            continue;
        }
        t.elapsed_ += dt;
        // Summed frame times fall a hair short of round durations; a microsecond left is done.
        const bool done = t.elapsed_ >= t.duration_ - 1e-6;
        // With a duration of 0.5 and 0.125 elapsed this is 0.25. The last step uses exactly 1, not
        // the summed time.
        const float fraction = done ? 1.f : float(t.elapsed_ / t.duration_);
        engine_.runGuarded([&] { t.apply_(applyEase(t.ease_, fraction)); });
        if (!done) continue;
        // Set before the completion runs, so IsTweening and IsRunning no longer count this tween
        // inside the callback.
        t.ended_ = true;
        if (t.onComplete_ && !(t.completionOwned_ && t.completionOwner_.expired())) engine_.runGuarded(t.onComplete_);
    }
    std::erase_if(tweens_, [](const auto& t) { return t->ended_; });
}

}  // namespace kampus::media
