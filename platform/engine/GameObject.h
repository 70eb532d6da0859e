// Objects of a scene: a name, an active flag, a tag, a layer, a transform, ordered children and
// components. Children and components are owned by their object; root objects by the engine.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace kampus {

class Engine;

class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    // --- transform (local values; world values derived through the parents) ---
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::one();

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    // World point of a point given in this object's local frame.
    Vec3 TransformPoint(Vec3 local) const;

    // --- activation ---
    bool activeSelf() const { return activeSelf_; }
    // Kept up to date by SetActive and SetParent: the engine asks it for every hook it runs.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // --- hierarchy ---
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject& child(std::size_t index) const { return *children_.at(index); }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject& AddChild(std::string childName);
    // Moves this object under `newParent` (null: to the scene root), keeping its local values.
    void SetParent(GameObject* newParent);
    // Moves this object behind its siblings: lists lay their rows out in child order.
    void SetAsLastSibling();
    // Moves this object to `index` among its siblings (clamped to the last place).
    void SetSiblingIndex(std::size_t index);
    GameObject* FindChild(const std::string& childName) const;  // direct children only
    GameObject* FindDescendant(const std::string& name);         // depth first, self included

    // --- components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_) {
            if (!includeInactive && !ch->activeSelf()) continue;
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
        for (auto& ch : children_)
            if (includeInactive || ch->activeSelf()) ch->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- lifetime ---
    // Destroys the object and its subtree at the end of the frame.
    void Destroy();
    bool destroyed() const { return destroyRequested_; }
    // Keeps this (root) object when the scene is replaced.
    void DontDestroyOnLoad();
    bool survivesSceneLoad() const { return survives_; }

    Engine& engine() const { return *engine_; }

private:
    friend class Engine;
    void attach(std::unique_ptr<Component> c);
    void propagateActivation(bool nowActive);
    // Sets the cached hierarchy flag of this subtree from its parent's.
    void refreshActiveInHierarchy();

    Engine* engine_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool survives_ = false;
};

// Shows or hides an object that scene data may leave out (null is left alone); for a component,
// its object.
void SetShown(GameObject* object, bool shown);
void SetShown(Component* component, bool shown);

}  // namespace kampus
