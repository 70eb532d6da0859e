/*
 * Keeps parameters by name and announces them through events: triggers queue in the order set
 * until a consumer takes them all, while bools and floats hold their last value.
 */
#include "platform/engine/Animator.h"

#include <algorithm>
#include <utility>

namespace kampus {

void Animator::SetTrigger(const std::string& name) {
    triggers_.push_back(name);
    triggerSet.Invoke(name);
}

void Animator::ResetTrigger(const std::string& name) { std::erase(triggers_, name); }

void Animator::SetBool(const std::string& name, bool value) {
    // A name not set before counts as changed, so a first SetBool(name, false) still fires
    // boolChanged.
    auto it = bools_.find(name);
    if (it != bools_.end() && it->second == value) return;
    bools_[name] = value;
    boolChanged.Invoke(name, value);
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.f : it->second;
}

std::vector<std::string> Animator::ConsumeTriggers() { return std::exchange(triggers_, {}); }

}  // namespace kampus
