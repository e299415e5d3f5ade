// Input from the GLFW window: keys, buttons, the pointer, the cursor mode and
// the close button.
#include "platform.h"
#include "platform_glfw.h"

namespace engine::platform {
namespace {

std::vector<InputEvent>* eventSink = nullptr;  // set only during PollEvents
// The pointer as the last event reported it. Asking the X server instead
// (glfwGetCursorPos) is a round trip at every poll, which waits behind the
// frame just presented and so makes the frame end late.
double cursorX = 0.0, cursorY = 0.0;
// Set when the engine has moved the pointer itself (a position, a cursor mode
// change), until the next poll has run. That poll's events cannot be taken as
// they come: GLFW's return of the pointer to where the cursor was disabled
// arrives as plain motion after the engine has put the pointer elsewhere. So
// after its events that poll asks the X server where the pointer is, which
// keeps the engine's position until real motion and loses none of it.
bool askAfterPoll = false;

// raylib's key codes are GLFW's, so keys pass through unchanged.
void OnKey(GLFWwindow*, int key, int, int action, int) {
    if (eventSink == nullptr || action == GLFW_REPEAT || key < 0) return;
    eventSink->push_back({InputEvent::Kind::Key, key, action == GLFW_PRESS});
}

void OnMouseButton(GLFWwindow*, int button, int action, int) {
    if (eventSink == nullptr) return;
    eventSink->push_back({InputEvent::Kind::Button, button, action == GLFW_PRESS});
}

void OnCursorPos(GLFWwindow*, double x, double y) {
    cursorX = x;
    cursorY = y;
}

// Outside disabled mode a round trip to the X server: every event sent before
// it has come in when it returns. In disabled mode, GLFW's own position.
void QueryCursorPos() {
    glfwGetCursorPos(glfw::Window(), &cursorX, &cursorY);
}

}  // namespace

void glfw::AttachInput(GLFWwindow* window) {
    glfwSetKeyCallback(window, OnKey);
    glfwSetMouseButtonCallback(window, OnMouseButton);
    glfwSetCursorPosCallback(window, OnCursorPos);
    QueryCursorPos();
}

void PollEvents(std::vector<InputEvent>& events) {
    if (glfw::Window() == nullptr) return;
    eventSink = &events;
    glfwPollEvents();
    eventSink = nullptr;
    if (askAfterPoll) QueryCursorPos();
    askAfterPoll = false;
}

bool CloseRequested() {
    return glfw::Window() != nullptr && glfwWindowShouldClose(glfw::Window());
}

bool CursorPosition(double* x, double* y) {
    if (glfw::Window() == nullptr) return false;
    *x = cursorX;
    *y = cursorY;
    return true;
}

void SetCursorPosition(double x, double y) {
    if (glfw::Window() == nullptr) return;
    glfwSetCursorPos(glfw::Window(), x, y);
    // Waits for the move's own events, so that the next poll takes them in
    // before it asks where the pointer is.
    QueryCursorPos();
    cursorX = x;
    cursorY = y;
    askAfterPoll = true;
}

void SetCursorMode(CursorMode mode) {
    if (glfw::Window() == nullptr) return;
    int value = mode == CursorMode::Normal   ? GLFW_CURSOR_NORMAL
                : mode == CursorMode::Hidden ? GLFW_CURSOR_HIDDEN
                                             : GLFW_CURSOR_DISABLED;
    glfwSetInputMode(glfw::Window(), GLFW_CURSOR, value);
    askAfterPoll = true;
}

}  // namespace engine::platform
