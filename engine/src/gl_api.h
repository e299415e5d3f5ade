// The OpenGL 3.3 core entry points for the renderer: libepoxy on Linux, the
// engine's own loader on Windows (no libepoxy build exists for mingw-w64).
#ifndef ENGINE_GL_API_H
#define ENGINE_GL_API_H

#ifdef _WIN32
#include "win32/gl_win32.h"
#else
#include <epoxy/gl.h>
#endif

#endif  // ENGINE_GL_API_H
