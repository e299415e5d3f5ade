// The window on GLFW 3: the one window, its context, size, position,
// monitors and fullscreen. Its input is platform_glfw_input.cpp's (or the
// scripted backend's).
#include "platform_glfw.h"

#include "platform.h"
#include "raylib.h"

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_PIN_GL_DRIVER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_PIN_GL_DRIVER 1
#endif
#endif
#if defined(ENGINE_PIN_GL_DRIVER) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

namespace engine::platform {
namespace {

GLFWwindow* window = nullptr;
bool initialised = false;
bool framebufferResized = false;
int framebufferWidth = 0, framebufferHeight = 0;

void OnError(int code, const char* description) {
    TraceLog(LOG_WARNING, "GLFW: Error %d: %s", code, description);
}

bool EnsureInitialised() {
    if (initialised) return true;
    glfwSetErrorCallback(OnError);
    initialised = glfwInit() == GLFW_TRUE;
    if (!initialised) TraceLog(LOG_WARNING, "GLFW: Failed to initialise");
    return initialised;
}

void OnFramebufferSize(GLFWwindow*, int width, int height) {
    framebufferResized = true;
    framebufferWidth = width;
    framebufferHeight = height;
}

#if defined(ENGINE_PIN_GL_DRIVER) && defined(__linux__)
// Sanitizer builds only: keeps Mesa's driver loaded after the window closes.
// Unloading it unmaps the only references to memory it keeps for the process,
// which LeakSanitizer would then report as leaks it cannot attribute.
void PinGlDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* module, size_t, void*) {
            if (module->dlpi_name != nullptr && std::strstr(module->dlpi_name, "_dri.so") != nullptr)
                dlopen(module->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void PinGlDriver() {}
#endif

GLFWmonitor* MonitorAt(int index) {
    if (!EnsureInitialised()) return nullptr;
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    return index >= 0 && index < count ? monitors[index] : nullptr;
}

}  // namespace

GLFWwindow* glfw::Window() {
    return window;
}

bool OpenWindow(int width, int height, const char* title, const WindowOptions& options) {
    if (!EnsureInitialised()) return false;
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, options.resizable ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_VISIBLE, options.hidden ? GLFW_FALSE : GLFW_TRUE);
    glfwWindowHint(GLFW_SAMPLES, options.msaa4x ? 4 : 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    window = glfwCreateWindow(width, height, title, nullptr, nullptr);
    if (window == nullptr) return false;
    glfwMakeContextCurrent(window);
    PinGlDriver();
    glfwSwapInterval(options.vsync ? 1 : 0);
    glfw::AttachInput(window);
    glfwSetFramebufferSizeCallback(window, OnFramebufferSize);
    framebufferResized = false;
    return true;
}

void CloseWindow() {
    if (window == nullptr) return;
    glfwDestroyWindow(window);
    window = nullptr;
    glfwTerminate();
    initialised = false;
}

void SwapBuffers() {
    if (window != nullptr) glfwSwapBuffers(window);
}

// Linux's default timer slack.
double SleepSlackSeconds() {
    return 50e-6;
}

bool TakeFramebufferResize(int* width, int* height) {
    if (!framebufferResized) return false;
    framebufferResized = false;
    *width = framebufferWidth;
    *height = framebufferHeight;
    return true;
}

void SetWindowSize(int width, int height) {
    if (window != nullptr) glfwSetWindowSize(window, width, height);
}

void FramebufferSize(int* width, int* height) {
    *width = *height = 0;
    if (window != nullptr) glfwGetFramebufferSize(window, width, height);
}

void SetWindowPosition(int x, int y) {
    if (window != nullptr) glfwSetWindowPos(window, x, y);
}

void WindowPosition(int* x, int* y) {
    *x = *y = 0;
    if (window != nullptr) glfwGetWindowPos(window, x, y);
}

int MonitorCount() {
    if (!EnsureInitialised()) return 0;
    int count = 0;
    glfwGetMonitors(&count);
    return count;
}

int CurrentMonitor() {
    if (!EnsureInitialised()) return 0;
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    if (window == nullptr) return 0;
    GLFWmonitor* fullscreenOn = glfwGetWindowMonitor(window);
    int x, y, width, height;
    glfwGetWindowPos(window, &x, &y);
    glfwGetWindowSize(window, &width, &height);
    int centreX = x + width / 2, centreY = y + height / 2;
    for (int i = 0; i < count; ++i) {
        if (fullscreenOn != nullptr) {
            if (monitors[i] == fullscreenOn) return i;
            continue;
        }
        int mx, my;
        glfwGetMonitorPos(monitors[i], &mx, &my);
        const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
        if (mode != nullptr && centreX >= mx && centreX < mx + mode->width && centreY >= my &&
            centreY < my + mode->height)
            return i;
    }
    return 0;
}

bool MonitorSize(int monitor, int* width, int* height) {
    *width = *height = 0;
    GLFWmonitor* m = MonitorAt(monitor);
    const GLFWvidmode* mode = m != nullptr ? glfwGetVideoMode(m) : nullptr;
    if (mode == nullptr) return false;
    *width = mode->width;
    *height = mode->height;
    return true;
}

void EnterFullscreen(int monitor, int width, int height) {
    GLFWmonitor* m = MonitorAt(monitor);
    if (window == nullptr || m == nullptr) return;
    glfwSetWindowMonitor(window, m, 0, 0, width, height, GLFW_DONT_CARE);
}

void LeaveFullscreen(int x, int y, int width, int height) {
    if (window != nullptr) glfwSetWindowMonitor(window, nullptr, x, y, width, height, 0);
}

}  // namespace engine::platform
