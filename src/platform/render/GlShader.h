#pragma once
// Compiling and linking the renderer's GLSL ES programs. Internal to the renderer.
#include <GLES3/gl3.h>

#include <string>

namespace eng {

// Builds a program from vertex and fragment source; 0 and a message in `error` when it fails.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace eng
