// Animation parameters of a model or a sliding panel: triggers and bools by name. The renderer (or a
// tween) plays what they ask for; the network layer replicates them; logic only sets them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace kampus {

class Animator : public Component {
public:
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    // Triggers set and not yet consumed by whoever plays them, oldest first.
    const std::vector<std::string>& pendingTriggers() const { return triggers_; }
    std::vector<std::string> ConsumeTriggers();

    Event<const std::string&> triggerSet;
    Event<const std::string&, bool> boolChanged;

private:
    std::vector<std::string> triggers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
};

}  // namespace kampus
