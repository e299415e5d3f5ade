// What the GLFW window (platform_glfw.cpp) shares with the input backend that
// serves it: the real one (platform_glfw_input.cpp) or the scripted one.
#ifndef ENGINE_PLATFORM_GLFW_H
#define ENGINE_PLATFORM_GLFW_H

#include <epoxy/gl.h>
// After the GL loader, so that GLFW includes no GL header of its own.
#include <GLFW/glfw3.h>

namespace engine::platform::glfw {

// The open window; null while none is open.
GLFWwindow* Window();
// Called once the window exists: the input backend sets up its events.
void AttachInput(GLFWwindow* window);

}  // namespace engine::platform::glfw

#endif  // ENGINE_PLATFORM_GLFW_H
