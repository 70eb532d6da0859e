#include "platform/engine/ObjectWatch.h"

namespace kampus {
namespace {

// A component without hooks: its lifetime ends with its object's.
class ObjectWatch : public Component {};

}  // namespace

std::weak_ptr<void> watchObject(GameObject& object) {
    auto* watch = object.GetComponent<ObjectWatch>();
    if (!watch) watch = &object.AddComponent<ObjectWatch>();
    return watch->lifetime();
}

GameObject* watchedObject(GameObject* object, const std::weak_ptr<void>& token) {
    if (!object || token.expired() || object->destroyed()) return nullptr;
    return object;
}

}  // namespace kampus
