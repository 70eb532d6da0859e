/*
 * Keeps a tree of scene objects. World transforms are computed on demand by walking up the
 * parents, while the effective active flag is cached and pushed down the tree when it changes. An
 * object is owned by its parent's child list or, without a parent, by the engine's root list, and
 * reparenting and reordering edit that list. Activation hooks, component registration and
 * destruction go through the engine, after the object's own state is updated.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace kampus {

GameObject::GameObject(Engine& engine, std::string n) : name(std::move(n)), engine_(&engine) {}

GameObject::~GameObject() = default;

Vec3 GameObject::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

Quat GameObject::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

Vec3 GameObject::lossyScale() const {
    return parent_ ? Vec3::scale(parent_->lossyScale(), localScale) : localScale;
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
    return position() + rotation() * Vec3::scale(lossyScale(), local);
}

void GameObject::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    // Undoes TransformPoint in reverse order: offset, rotation, then scale. With an unrotated
    // parent at x = 10 scaled by 2, world x = 16 gives local x = 3. An axis the parent scales to
    // zero cannot be inverted and gets 0.
    const Vec3 rel = parent_->rotation().inverse() * (world - parent_->position());
    const Vec3 s = parent_->lossyScale();
    localPosition = {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0, s.z != 0 ? rel.z / s.z : 0};
}

void GameObject::SetRotation(Quat world) {
    localRotation = parent_ ? parent_->rotation().inverse() * world : world;
}

void GameObject::refreshActiveInHierarchy() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // An unchanged flag ends the walk, since the flags below were derived from that same value.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& c : children_) c->refreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    // Before the hooks run: OnEnable and OnDisable see the new state.
    refreshActiveInHierarchy();
    // Under an inactive parent the effective state stays false either way, so no hooks are due;
    // only activeSelf_ remembers the request.
    if (parentActive) propagateActivation(active);
}

void GameObject::propagateActivation(bool nowActive) {
    if (nowActive) engine_->onObjectActivated(*this);
    else engine_->onObjectDeactivated(*this);
}

GameObject& GameObject::AddChild(std::string childName) {
    auto c = std::make_unique<GameObject>(*engine_, std::move(childName));
    c->parent_ = this;
    // A new child starts with activeSelf_ true, so its effective flag equals this object's.
    c->activeInHierarchy_ = activeInHierarchy_;
    c->layer = layer;
    children_.push_back(std::move(c));
    return *children_.back();
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Holds ownership during the move: erasing the list entry while it still owned this object
    // would delete it in the middle of the call.
    std::unique_ptr<GameObject> self;
    auto& from = parent_ ? parent_->children_ : engine_->roots_;
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (it->get() == this) {
            self = std::move(*it);
            from.erase(it);
            break;
        }
    }
    if (!self) return;
    parent_ = newParent;
    auto& to = newParent ? newParent->children_ : engine_->roots_;
    to.push_back(std::move(self));
    refreshActiveInHierarchy();
}

void GameObject::SetAsLastSibling() {
    auto& siblings = parent_ ? parent_->children_ : engine_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it != siblings.end()) std::rotate(it, it + 1, siblings.end());
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = parent_ ? parent_->children_ : engine_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end()) return;
    // Siblings between the old and new place shift by one and keep their order. In [A, B, C, D],
    // moving D to 1 gives [A, D, B, C]; moving A to 2 gives [B, C, A, D].
    const auto to = siblings.begin() + std::ptrdiff_t(std::min(index, siblings.size() - 1));
    if (to < it) std::rotate(to, it, it + 1);
    else std::rotate(it, it + 1, to + 1);
}

GameObject* GameObject::FindChild(const std::string& childName) const {
    for (auto& c : children_)
        if (c->name == childName && !c->destroyed()) return c.get();
    return nullptr;
}

GameObject* GameObject::FindDescendant(const std::string& n) {
    if (name == n && !destroyed()) return this;
    for (auto& c : children_)
        if (auto* f = c->FindDescendant(n)) return f;
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    engine_->registerComponent(raw);
}

void GameObject::Destroy() {
    if (destroyRequested_) return;
    // Set at once, so lookups skip the object while it waits in the queue, and a second call does
    // not queue it again.
    destroyRequested_ = true;
    engine_->queueDestroy(this);
}

void GameObject::DontDestroyOnLoad() {
    // Only whole root objects survive; a child takes its root along, as people expect.
    GameObject* root = this;
    while (root->parent_) root = root->parent_;
    root->survives_ = true;
}

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetShown(Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

}  // namespace kampus
