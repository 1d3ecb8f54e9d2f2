// Platform: where the OpenGL entry points come from, and the GLSL dialect the shaders are compiled in.
// The desktop has OpenGL 3.3 core through libepoxy; a browser page has WebGL 2, which Emscripten offers
// as OpenGL ES 3.0 (with every WebGL extension the browser has already switched on). The shader files
// carry no version line of their own: the device puts this one in front, so both platforms compile the
// same shader source.
#pragma once

#include <cstring>

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// The S3TC names, after the types they use.
#include <GLES2/gl2ext.h>
constexpr const char* kShaderDialect = "#version 300 es\nprecision highp float;\n";
// S3TC (BC1 to BC3) textures, under their WebGL name.
constexpr const char* kBlockTextureExtension = "GL_WEBGL_compressed_texture_s3tc";
#else
#include <epoxy/gl.h>
constexpr const char* kShaderDialect = "#version 330 core\n";
constexpr const char* kBlockTextureExtension = "GL_EXT_texture_compression_s3tc";
#endif

// Whether the current context offers the extension `name`.
inline bool GlHasExtension(const char* name)
{
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint index = 0; index < count; ++index)
    {
        const auto* extension =
            reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(index)));
        if (extension != nullptr && std::strcmp(extension, name) == 0)
        {
            return true;
        }
    }
    return false;
}
