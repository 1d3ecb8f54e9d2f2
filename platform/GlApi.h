// Platform: where the OpenGL entry points come from, and the GLSL dialect the shaders are compiled in.
// The desktop has OpenGL 3.3 core through libepoxy; a browser page has WebGL 2, which Emscripten offers
// as OpenGL ES 3.0. The shader files carry no version line of their own: the device puts this one in
// front, so both platforms compile the same shader source.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
constexpr const char* kShaderDialect = "#version 300 es\nprecision highp float;\n";
#else
#include <epoxy/gl.h>
constexpr const char* kShaderDialect = "#version 330 core\n";
#endif
