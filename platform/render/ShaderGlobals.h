// Values every shader of the scene may read by name (the moving sky's texture offsets), set by
// components each frame and handed to the shaders by the renderer. One per engine.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/engine/Engine.h"

namespace kampus::render {

// The moving sky's cloud offsets; the sky draws clouds once either is set.
inline constexpr const char* kSkyShaderUvX = "_SkyShaderUvX";
inline constexpr const char* kSkyShaderUvZ = "_SkyShaderUvZ";

class ShaderGlobals : public EngineService {
public:
    explicit ShaderGlobals(Engine&) {}

    void SetGlobalFloat(const std::string& name, float value) { floats_[name] = value; }
    bool has(const std::string& name) const { return floats_.count(name) > 0; }
    // 0 for a name nothing has set.
    float GetGlobalFloat(const std::string& name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.f : it->second;
    }

private:
    std::unordered_map<std::string, float> floats_;
};

}  // namespace kampus::render
