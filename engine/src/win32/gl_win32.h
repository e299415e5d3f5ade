// OpenGL for the Windows build: Khronos' core-profile types and constants, and
// one function pointer per OpenGL call the engine makes, filled by
// LoadOpenGLFunctions once a context is current. Calls in the engine read as
// plain OpenGL: each name below is a pointer with the function's own name.
#ifndef ENGINE_WIN32_GL_WIN32_H
#define ENGINE_WIN32_GL_WIN32_H

// Set the calling convention here so that glcorearb.h does not pull in
// <windows.h>, whose names clash with raylib's.
#ifndef APIENTRY
#define APIENTRY __stdcall
#endif
#include <GL/glcorearb.h>

// Every OpenGL function the engine calls. A call missing here fails to
// compile in the Windows build; add it to this list.
#define ENGINE_GL_FUNCTIONS(X)                                                             \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                             \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                               \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                                   \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                   \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                                         \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                                       \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                                 \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                         \
    X(PFNGLBLENDFUNCPROC, glBlendFunc)                                                     \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                                   \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                             \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                           \
    X(PFNGLCLEARPROC, glClear)                                                             \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                                   \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                             \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                             \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                               \
    X(PFNGLCULLFACEPROC, glCullFace)                                                       \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                             \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                                   \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                             \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                                 \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                               \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                           \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                                   \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                                     \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                                     \
    X(PFNGLDETACHSHADERPROC, glDetachShader)                                               \
    X(PFNGLDISABLEPROC, glDisable)                                                         \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                                   \
    X(PFNGLDRAWBUFFERPROC, glDrawBuffer)                                                   \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                               \
    X(PFNGLENABLEPROC, glEnable)                                                           \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                         \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)                         \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                               \
    X(PFNGLFRONTFACEPROC, glFrontFace)                                                     \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                   \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                                         \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                                       \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                                 \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                                         \
    X(PFNGLGETATTRIBLOCATIONPROC, glGetAttribLocation)                                     \
    X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC, glGetFramebufferAttachmentParameteriv) \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                                 \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                                     \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                               \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                       \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                                 \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                                   \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                                 \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                                 \
    X(PFNGLREADBUFFERPROC, glReadBuffer)                                                   \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                                   \
    X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)                                 \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                               \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                                   \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                             \
    X(PFNGLTEXPARAMETERIVPROC, glTexParameteriv)                                           \
    X(PFNGLUNIFORM1FVPROC, glUniform1fv)                                                   \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                                     \
    X(PFNGLUNIFORM1IVPROC, glUniform1iv)                                                   \
    X(PFNGLUNIFORM2FVPROC, glUniform2fv)                                                   \
    X(PFNGLUNIFORM2IVPROC, glUniform2iv)                                                   \
    X(PFNGLUNIFORM3FVPROC, glUniform3fv)                                                   \
    X(PFNGLUNIFORM3IVPROC, glUniform3iv)                                                   \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                                                     \
    X(PFNGLUNIFORM4FVPROC, glUniform4fv)                                                   \
    X(PFNGLUNIFORM4IVPROC, glUniform4iv)                                                   \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                                       \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                                   \
    X(PFNGLVERTEXATTRIB2FPROC, glVertexAttrib2f)                                           \
    X(PFNGLVERTEXATTRIB3FPROC, glVertexAttrib3f)                                           \
    X(PFNGLVERTEXATTRIB4FPROC, glVertexAttrib4f)                                           \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                                 \
    X(PFNGLVIEWPORTPROC, glViewport)

// Each PFNGL...PROC type is already a pointer to a function, so the expansion declares a pointer
// variable and not a function. Written without braces, extern "C" on a single declaration also
// acts as extern: no storage is created here, and each pointer needs one definition in exactly one
// source file. Putting the declaration inside braces would turn it into a definition, and every
// file that includes this header would then define the same names and clash at link time. C
// linkage also keeps the variable names free of the namespace they are used from.
#define ENGINE_GL_DECLARE(type, name) extern "C" type name;
// Expands the list once per entry: X(PFNGLCLEARPROC, glClear) becomes extern "C" PFNGLCLEARPROC
// glClear; and so on down to glViewport. The macro supplies the semicolon, so none follows here.
// The names stay free for variables because glcorearb.h declares functions of the same names only
// when GL_GLEXT_PROTOTYPES is defined; defining it before this header would make the two
// declarations conflict. A pointer may be called only after LoadOpenGLFunctions has filled it,
// which is why CreateCoreContext makes its context current first and gives up when a name comes
// back.
ENGINE_GL_FUNCTIONS(ENGINE_GL_DECLARE)
#undef ENGINE_GL_DECLARE

namespace engine::gl {

// Fills every pointer from the current context: wglGetProcAddress first, then
// opengl32.dll's own exports (it answers only for OpenGL 1.1 calls). Returns
// the name of the first function found in neither, or null when all are there.
const char* LoadOpenGLFunctions();

}  // namespace engine::gl

#endif  // ENGINE_WIN32_GL_WIN32_H
