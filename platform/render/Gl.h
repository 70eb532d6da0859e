// The OpenGL 3.3 core entry points the renderer uses. libGL exports every core function on Linux,
// so prototypes are enough (ImGui's backend keeps its own loader inside its file).
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
