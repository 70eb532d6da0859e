/*
 * Builds a GLSL program from two sources and answers uniform lookups from a cache. The constructor
 * compiles both stages and links them only if both compiled; on failure program_ stays 0, which
 * valid(), uniform() and the destructor test. Construction needs a current GL context.
 */
#include "platform/render/ShaderProgram.h"

#include <vector>

#include "platform/log/Log.h"

namespace kampus::render {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // One zeroed byte at least, so an object with no log (length 0) still gives a terminated,
    // empty string.
    std::vector<char> text(std::size_t(length > 0 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, GLsizei(text.size()), nullptr, text.data());
    else glGetShaderInfoLog(object, GLsizei(text.size()), nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    // GL joins the two strings, so each source compiles as if it began with kGlslHeader.
    const char* parts[] = {kGlslHeader, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("shader does not compile: " + infoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (vs && fs) {
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        GLint ok = GL_FALSE;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            Log::Error("shader program does not link: " + infoLog(program_, true));
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // Shaders attached to a live program are only flagged here and go when it is deleted; the
    // others are freed at once.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

GLint ShaderProgram::uniform(const std::string& name) {
    if (!program_) return -1;
    auto it = uniforms_.find(name);
    // A location of -1 is stored too, so an unknown name asks GL only once.
    if (it == uniforms_.end()) it = uniforms_.emplace(name, glGetUniformLocation(program_, name.c_str())).first;
    return it->second;
}

}  // namespace kampus::render
