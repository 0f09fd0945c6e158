#pragma once

// The one place the renderer gets its OpenGL declarations from. A GLES build (the phone, or the
// desktop with PEEKABOO_GLES_ONLY) sees only the OpenGL ES 3.0 API and links the GLES library, so
// a call outside GLES 3 fails to compile; the desktop build loads the same calls through libepoxy,
// which also serves the desktop GL 3.3 fallback context.
#if defined(PEEKABOO_GLES_ONLY) || defined(__ANDROID__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <cstring>

namespace peekaboo {

// Whether the current context offers an extension (the GL 3 / GLES 3 way: one name at a time).
inline bool GlHasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* extension =
            reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (extension && std::strcmp(extension, name) == 0) return true;
    }
    return false;
}

}  // namespace peekaboo
