// A linked GLSL program with its uniform locations looked up by name. Compile and link errors are
// logged and leave the program invalid, so a driver without a feature draws nothing instead of crashing.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/render/Gl.h"

namespace kampus::render {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool valid() const { return program_ != 0; }
    void use() const { glUseProgram(program_); }
    // -1 for a name the program does not have (setting it is then a no-op in GL).
    GLint uniform(const std::string& name);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace kampus::render
