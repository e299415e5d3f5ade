// The Windows build's OpenGL loader (gl_win32.h).
// windows.h first: it sets the calling convention that gl_win32.h would.
// clang-format off
#include "windows_api.h"
#include "gl_win32.h"
// clang-format on

#include <cstdint>

extern "C" {
#define ENGINE_GL_DEFINE(type, name) type name = nullptr;
ENGINE_GL_FUNCTIONS(ENGINE_GL_DEFINE)
#undef ENGINE_GL_DEFINE
}

namespace engine::gl {
namespace {

// wglGetProcAddress answers only for calls beyond OpenGL 1.1; some drivers
// return small sentinel values instead of null for the rest.
PROC FindFunction(HMODULE opengl32, const char* name) {
    PROC function = wglGetProcAddress(name);
    auto value = reinterpret_cast<std::intptr_t>(function);
    if (value == 0 || value == 1 || value == 2 || value == 3 || value == -1)
        function = opengl32 != nullptr ? GetProcAddress(opengl32, name) : nullptr;
    return function;
}

}  // namespace

const char* LoadOpenGLFunctions() {
    HMODULE opengl32 = GetModuleHandleW(L"opengl32.dll");
#define ENGINE_GL_LOAD(type, name)                                                              \
    name = reinterpret_cast<type>(reinterpret_cast<void (*)()>(FindFunction(opengl32, #name))); \
    if (name == nullptr) return #name;
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    return nullptr;
}

}  // namespace engine::gl
