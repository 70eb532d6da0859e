// A lifetime token for a GameObject, which (unlike a component) has none of its own: services that
// hold an object without owning it (tweens, the orbit rig's target) check it before every use.
#pragma once

#include <memory>

#include "platform/engine/GameObject.h"

namespace kampus {

// Expires when `object` is destroyed (the end of the frame of its Destroy(), or a scene load).
// Calling it again on the same object returns a token of the same watch.
std::weak_ptr<void> watchObject(GameObject& object);

// The object behind a token from watchObject, or null once it is destroyed or asked to be.
GameObject* watchedObject(GameObject* object, const std::weak_ptr<void>& token);

}  // namespace kampus
