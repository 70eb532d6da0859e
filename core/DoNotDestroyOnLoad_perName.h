// Keeps the first object of a given name across scene changes; later copies of that name vanish.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/EngineStatic.h"
#include "platform/engine/GameObject.h"

namespace kampus {

class DoNotDestroyOnLoad_perName : public Component {
public:
    // Names already kept (empty at program start).
    static inline EngineStatic<std::vector<std::string>> list;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace kampus
