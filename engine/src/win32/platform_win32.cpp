// The platform on Win32 and WGL: the one window with its OpenGL 3.3 core
// context, its events, the cursor and the monitors (platform.h).
// The order matters: windows_api.h after raylib.h hides the Windows names
// that clash with raylib's, and wglext.h reads the OpenGL types.
// clang-format off
#include "raylib.h"
#include "windows_api.h"
#include "gl_win32.h"
#include <GL/wglext.h>
#include <timeapi.h>
// clang-format on

#include <string>
#include <utility>

#include "platform.h"
#include "scan_code_keys.h"

namespace engine::platform {
namespace {

constexpr wchar_t WINDOW_CLASS[] = L"QuorlenEngineWindow";
constexpr DWORD WINDOWED_STYLE =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD RESIZABLE_STYLE = WS_THICKFRAME | WS_MAXIMIZEBOX;
constexpr DWORD FULLSCREEN_STYLE = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD EX_STYLE = WS_EX_APPWINDOW;
constexpr int KEY_SLOTS = 512;  // raylib key codes are all below this

HINSTANCE instance = nullptr;
bool classRegistered = false;
bool timerPeriodSet = false;
HWND window = nullptr;
HDC deviceContext = nullptr;
HGLRC glContext = nullptr;
DWORD windowedStyle = WINDOWED_STYLE;
bool fullscreen = false;
bool focused = false;
bool closeRequested = false;

// Input seen by the window procedure, handed out by the next PollEvents.
std::vector<InputEvent> queued;
bool keyHeld[KEY_SLOTS] = {};
int buttonsHeld = 0;  // bit per mouse button: the pointer is captured while any is down

bool framebufferResized = false;
int framebufferWidth = 0, framebufferHeight = 0;

// A disabled cursor is hidden and kept at the window's centre; the pointer's
// motion moves a virtual position instead, so it is unbounded.
CursorMode cursorMode = CursorMode::Normal;
double virtualX = 0.0, virtualY = 0.0;

PFNWGLCREATECONTEXTATTRIBSARBPROC wglCreateContextAttribsARB = nullptr;
PFNWGLCHOOSEPIXELFORMATARBPROC wglChoosePixelFormatARB = nullptr;
PFNWGLSWAPINTERVALEXTPROC wglSwapIntervalEXT = nullptr;

template <typename Function>
Function WglFunction(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
}

std::wstring Widen(const char* text) {
    int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    wide.resize(length - 1);
    return wide;
}

DWORD CurrentStyle() {
    return fullscreen ? FULLSCREEN_STYLE : windowedStyle;
}

// The outer window rectangle whose client area is (x, y, width, height).
RECT OuterRect(int x, int y, int width, int height, DWORD style) {
    RECT rect{x, y, x + width, y + height};
    AdjustWindowRectEx(&rect, style, FALSE, EX_STYLE);
    return rect;
}

POINT ClientCentre() {
    RECT client;
    GetClientRect(window, &client);
    return POINT{client.right / 2, client.bottom / 2};
}

void WarpToClient(POINT point) {
    ClientToScreen(window, &point);
    SetCursorPos(point.x, point.y);
}

// A disabled cursor stays inside the window while it has the focus.
void UpdateCursorClip() {
    if (cursorMode == CursorMode::Disabled && focused) {
        RECT client;
        GetClientRect(window, &client);
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
        ClipCursor(&client);
    } else {
        ClipCursor(nullptr);
    }
}

// Hidden and disabled cursors show no image over the client area.
void UpdateCursorImage() {
    POINT pointer;
    GetCursorPos(&pointer);
    if (WindowFromPoint(pointer) != window) return;
    SetCursor(cursorMode == CursorMode::Normal ? LoadCursorW(nullptr, IDC_ARROW) : nullptr);
}

// Moves the pointer's travel since the last poll onto the virtual position
// and puts the pointer back at the centre.
void RecentreDisabledCursor() {
    if (cursorMode != CursorMode::Disabled || !focused) return;
    POINT pointer;
    GetCursorPos(&pointer);
    ScreenToClient(window, &pointer);
    POINT centre = ClientCentre();
    if (pointer.x == centre.x && pointer.y == centre.y) return;
    virtualX += pointer.x - centre.x;
    virtualY += pointer.y - centre.y;
    WarpToClient(centre);
}

// raylib's key for a key message, KEY_NULL for keys it doesn't name. Keys go
// by position (scan code), so the layout doesn't move them. Pause, Num Lock
// and Print Screen share or lack scan codes, so their virtual keys decide; a
// message without a scan code (injected input) gets the one of its virtual key.
int KeyFromMessage(WPARAM virtualKey, LPARAM lParam) {
    switch (virtualKey) {
        case VK_PAUSE:
            return KEY_PAUSE;
        case VK_NUMLOCK:
            return KEY_NUM_LOCK;
        case VK_SNAPSHOT:
            return KEY_PRINT_SCREEN;
        default:
            break;
    }
    bool extended = HIWORD(lParam) & KF_EXTENDED;
    UINT scanCode = (lParam >> 16) & 0xFF;
    if (scanCode == 0) {
        UINT mapped = MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC_EX);
        scanCode = mapped & 0xFF;
        extended = extended || (mapped & 0xFF00) == 0xE000;
    }
    return KeyFromScanCode(scanCode, extended);
}

void QueueKey(int key, bool down) {
    if (key <= KEY_NULL || key >= KEY_SLOTS) return;
    keyHeld[key] = down;
    queued.push_back({InputEvent::Kind::Key, key, down});
}

void OnKeyMessage(WPARAM virtualKey, LPARAM lParam) {
    bool down = !(HIWORD(lParam) & KF_UP);
    int key = KeyFromMessage(virtualKey, lParam);
    if (key == KEY_NULL || (down && keyHeld[key])) return;      // auto-repeat
    if (key == KEY_PRINT_SCREEN && !down) QueueKey(key, true);  // Windows sends only its release
    QueueKey(key, down);
}

void OnButton(int button, bool down) {
    int bit = 1 << button;
    if (down == ((buttonsHeld & bit) != 0)) return;
    buttonsHeld = down ? buttonsHeld | bit : buttonsHeld & ~bit;
    // Captured while held, so the release is seen outside the window too.
    if (down && buttonsHeld == bit) SetCapture(window);
    if (!down && buttonsHeld == 0) ReleaseCapture();
    queued.push_back({InputEvent::Kind::Button, button, down});
}

// Nothing stays held across a focus change: its release would go elsewhere.
void ReleaseEverything() {
    for (int key = 0; key < KEY_SLOTS; ++key)
        if (keyHeld[key]) QueueKey(key, false);
    for (int button = 0; button < 8; ++button)
        if (buttonsHeld & (1 << button)) OnButton(button, false);
}

LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd != window || window == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
        case WM_CLOSE:
            closeRequested = true;
            return 0;
        case WM_SETFOCUS:
            focused = true;
            if (cursorMode == CursorMode::Disabled) WarpToClient(ClientCentre());
            UpdateCursorClip();
            return 0;
        case WM_KILLFOCUS:
            focused = false;
            UpdateCursorClip();
            ReleaseEverything();
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
            OnKeyMessage(wParam, lParam);
            return 0;
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            OnKeyMessage(wParam, lParam);
            break;  // Alt+F4 still closes through the default handling
        case WM_SYSCOMMAND:
            // Alt or F10 alone would open the window menu and stall the loop.
            if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            OnButton(MOUSE_BUTTON_LEFT, message == WM_LBUTTONDOWN);
            return 0;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            OnButton(MOUSE_BUTTON_RIGHT, message == WM_RBUTTONDOWN);
            return 0;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            OnButton(MOUSE_BUTTON_MIDDLE, message == WM_MBUTTONDOWN);
            return 0;
        case WM_XBUTTONDOWN:
        case WM_XBUTTONUP:
            OnButton(GET_XBUTTON_WPARAM(wParam) == XBUTTON1 ? MOUSE_BUTTON_SIDE : MOUSE_BUTTON_EXTRA,
                     message == WM_XBUTTONDOWN);
            return TRUE;
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT && cursorMode != CursorMode::Normal) {
                SetCursor(nullptr);
                return TRUE;
            }
            break;
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED) {
                framebufferResized = true;
                framebufferWidth = LOWORD(lParam);
                framebufferHeight = HIWORD(lParam);
            }
            UpdateCursorClip();
            return 0;
        case WM_MOVE:
            UpdateCursorClip();
            return 0;
        case WM_GETMINMAXINFO: {
            // Windows may be larger than the monitor (a 2560 x 1440 window on
            // a 1920 x 1080 screen), as the game's window settings allow.
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMaxTrackSize.x = limits->ptMaxTrackSize.y = 16384;
            return 0;
        }
        case WM_ERASEBKGND:
            return TRUE;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool RegisterWindowClass() {
    if (classRegistered) return true;
    instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The program's own icon (resource 1) when it carries one.
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.lpszClassName = WINDOW_CLASS;
    classRegistered = RegisterClassExW(&windowClass) != 0;
    if (!classRegistered) TraceLog(LOG_WARNING, "WIN32: Failed to register the window class");
    return classRegistered;
}

PIXELFORMATDESCRIPTOR BasicPixelFormat() {
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 32;
    format.cAlphaBits = 8;
    format.cDepthBits = 24;
    format.cStencilBits = 8;
    format.iLayerType = PFD_MAIN_PLANE;
    return format;
}

// The WGL extensions that create a core-profile context are reached only
// through a current context, and a window's pixel format can be set once: a
// throwaway window and legacy context fetch them.
bool LoadWglExtensions() {
    HWND dummyWindow = CreateWindowExW(0, WINDOW_CLASS, L"", WS_OVERLAPPEDWINDOW, 0, 0, 16, 16, nullptr,
                                       nullptr, instance, nullptr);
    if (dummyWindow == nullptr) return false;
    HDC dummyDc = GetDC(dummyWindow);
    PIXELFORMATDESCRIPTOR format = BasicPixelFormat();
    int index = ChoosePixelFormat(dummyDc, &format);
    HGLRC dummyContext = nullptr;
    if (index != 0 && SetPixelFormat(dummyDc, index, &format)) dummyContext = wglCreateContext(dummyDc);
    if (dummyContext != nullptr && wglMakeCurrent(dummyDc, dummyContext)) {
        wglCreateContextAttribsARB =
            WglFunction<PFNWGLCREATECONTEXTATTRIBSARBPROC>("wglCreateContextAttribsARB");
        wglChoosePixelFormatARB = WglFunction<PFNWGLCHOOSEPIXELFORMATARBPROC>("wglChoosePixelFormatARB");
        wglSwapIntervalEXT = WglFunction<PFNWGLSWAPINTERVALEXTPROC>("wglSwapIntervalEXT");
        wglMakeCurrent(nullptr, nullptr);
    }
    if (dummyContext != nullptr) wglDeleteContext(dummyContext);
    ReleaseDC(dummyWindow, dummyDc);
    DestroyWindow(dummyWindow);
    return wglCreateContextAttribsARB != nullptr;
}

bool SetWindowPixelFormat(const WindowOptions& options) {
    int index = 0;
    if (wglChoosePixelFormatARB != nullptr) {
        const int attributes[] = {WGL_DRAW_TO_WINDOW_ARB,
                                  GL_TRUE,
                                  WGL_SUPPORT_OPENGL_ARB,
                                  GL_TRUE,
                                  WGL_DOUBLE_BUFFER_ARB,
                                  GL_TRUE,
                                  WGL_PIXEL_TYPE_ARB,
                                  WGL_TYPE_RGBA_ARB,
                                  WGL_COLOR_BITS_ARB,
                                  24,
                                  WGL_ALPHA_BITS_ARB,
                                  8,
                                  WGL_DEPTH_BITS_ARB,
                                  24,
                                  WGL_STENCIL_BITS_ARB,
                                  8,
                                  WGL_SAMPLE_BUFFERS_ARB,
                                  options.msaa4x ? 1 : 0,
                                  WGL_SAMPLES_ARB,
                                  options.msaa4x ? 4 : 0,
                                  0};
        UINT count = 0;
        if (!wglChoosePixelFormatARB(deviceContext, attributes, nullptr, 1, &index, &count) || count == 0)
            index = 0;
    }
    PIXELFORMATDESCRIPTOR format = BasicPixelFormat();
    if (index == 0) index = ChoosePixelFormat(deviceContext, &format);
    if (index == 0) return false;
    DescribePixelFormat(deviceContext, index, sizeof format, &format);
    return SetPixelFormat(deviceContext, index, &format);
}

bool CreateCoreContext(const WindowOptions& options) {
    if (!LoadWglExtensions()) {
        TraceLog(LOG_WARNING, "WGL: The driver can't create OpenGL 3.3 core contexts");
        return false;
    }
    if (!SetWindowPixelFormat(options)) {
        TraceLog(LOG_WARNING, "WGL: No suitable pixel format");
        return false;
    }
    const int attributes[] = {WGL_CONTEXT_MAJOR_VERSION_ARB,
                              3,
                              WGL_CONTEXT_MINOR_VERSION_ARB,
                              3,
                              WGL_CONTEXT_PROFILE_MASK_ARB,
                              WGL_CONTEXT_CORE_PROFILE_BIT_ARB,
                              WGL_CONTEXT_FLAGS_ARB,
                              WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB,
                              0};
    glContext = wglCreateContextAttribsARB(deviceContext, nullptr, attributes);
    if (glContext == nullptr || !wglMakeCurrent(deviceContext, glContext)) {
        TraceLog(LOG_WARNING, "WGL: Failed to create an OpenGL 3.3 core context");
        return false;
    }
    if (const char* missing = gl::LoadOpenGLFunctions()) {
        TraceLog(LOG_WARNING, "WGL: The OpenGL function %s is missing", missing);
        return false;
    }
    if (wglSwapIntervalEXT != nullptr) wglSwapIntervalEXT(options.vsync ? 1 : 0);
    return true;
}

void DestroyWindowAndContext() {
    if (glContext != nullptr) {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(glContext);
    }
    if (deviceContext != nullptr) ReleaseDC(window, deviceContext);
    HWND closing = window;
    window = nullptr;  // the procedure ignores the messages of its destruction
    if (closing != nullptr) DestroyWindow(closing);
    glContext = nullptr;
    deviceContext = nullptr;
}

struct MonitorList {
    HMONITOR handles[16];
    int count = 0;
};

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    auto* list = reinterpret_cast<MonitorList*>(data);
    if (list->count < 16) list->handles[list->count++] = monitor;
    return TRUE;
}

// All monitors, the primary one first (index 0, as the other backends have it).
MonitorList Monitors() {
    MonitorList list;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&list));
    HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    for (int i = 1; i < list.count; ++i)
        if (list.handles[i] == primary) std::swap(list.handles[0], list.handles[i]);
    return list;
}

bool MonitorRect(int monitor, RECT* rect) {
    MonitorList list = Monitors();
    if (monitor < 0 || monitor >= list.count) return false;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(list.handles[monitor], &info)) return false;
    *rect = info.rcMonitor;
    return true;
}

void PlaceWindow(int x, int y, int width, int height, UINT flags) {
    RECT outer = OuterRect(x, y, width, height, CurrentStyle());
    SetWindowPos(window, nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                 flags | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

bool OpenWindow(int width, int height, const char* title, const WindowOptions& options) {
    if (window != nullptr || !RegisterWindowClass()) return false;
    // Sizes are real pixels, like the monitor sizes the game reads.
    SetProcessDPIAware();
    windowedStyle = WINDOWED_STYLE | (options.resizable ? RESIZABLE_STYLE : 0);
    fullscreen = false;

    // Centred on the primary monitor.
    RECT monitor{0, 0, width, height};
    MonitorRect(0, &monitor);
    int x = monitor.left + (monitor.right - monitor.left - width) / 2;
    int y = monitor.top + (monitor.bottom - monitor.top - height) / 2;
    RECT outer = OuterRect(x, y, width, height, windowedStyle);
    window = CreateWindowExW(EX_STYLE, WINDOW_CLASS, Widen(title).c_str(), windowedStyle, outer.left,
                             outer.top, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                             instance, nullptr);
    if (window == nullptr) {
        TraceLog(LOG_WARNING, "WIN32: Failed to create the window");
        return false;
    }
    deviceContext = GetDC(window);
    if (!CreateCoreContext(options)) {
        DestroyWindowAndContext();
        return false;
    }

    closeRequested = false;
    focused = false;
    cursorMode = CursorMode::Normal;
    buttonsHeld = 0;
    queued.clear();
    for (bool& held : keyHeld) held = false;
    framebufferResized = false;
    // Sleep then wakes within a millisecond, which the frame pacing relies on.
    if (!timerPeriodSet) timerPeriodSet = timeBeginPeriod(1) == TIMERR_NOERROR;

    if (!options.hidden) {
        ShowWindow(window, SW_SHOWNORMAL);
        SetForegroundWindow(window);
        SetFocus(window);
    }
    return true;
}

void CloseWindow() {
    if (window == nullptr) return;
    ClipCursor(nullptr);
    DestroyWindowAndContext();
    if (timerPeriodSet) timeEndPeriod(1);
    timerPeriodSet = false;
    fullscreen = false;
    cursorMode = CursorMode::Normal;
}

void SwapBuffers() {
    if (deviceContext != nullptr) ::SwapBuffers(deviceContext);
}

// Sleep counts in whole timer periods: 1 ms once timeBeginPeriod(1) took,
// else the default 15.6 ms tick.
double SleepSlackSeconds() {
    return timerPeriodSet ? 1e-3 : 15.625e-3;
}

void PollEvents(std::vector<InputEvent>& events) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    if (window == nullptr) return;
    RecentreDisabledCursor();
    events.insert(events.end(), queued.begin(), queued.end());
    queued.clear();
}

bool CloseRequested() {
    return window != nullptr && closeRequested;
}

bool TakeFramebufferResize(int* width, int* height) {
    if (!framebufferResized) return false;
    framebufferResized = false;
    *width = framebufferWidth;
    *height = framebufferHeight;
    return true;
}

bool CursorPosition(double* x, double* y) {
    if (window == nullptr) return false;
    if (cursorMode == CursorMode::Disabled) {
        *x = virtualX;
        *y = virtualY;
        return true;
    }
    POINT pointer;
    GetCursorPos(&pointer);
    ScreenToClient(window, &pointer);
    *x = pointer.x;
    *y = pointer.y;
    return true;
}

void SetCursorPosition(double x, double y) {
    if (window == nullptr) return;
    if (cursorMode == CursorMode::Disabled) {
        virtualX = x;
        virtualY = y;
        return;
    }
    WarpToClient(POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
}

void SetCursorMode(CursorMode mode) {
    if (window == nullptr || mode == cursorMode) return;
    if (mode == CursorMode::Disabled) {
        CursorPosition(&virtualX, &virtualY);
        WarpToClient(ClientCentre());
    }
    cursorMode = mode;
    UpdateCursorClip();
    UpdateCursorImage();
}

void SetWindowSize(int width, int height) {
    if (window == nullptr) return;
    int x, y;
    WindowPosition(&x, &y);
    PlaceWindow(x, y, width, height, SWP_NOMOVE);
}

void FramebufferSize(int* width, int* height) {
    *width = *height = 0;
    if (window == nullptr) return;
    RECT client;
    GetClientRect(window, &client);
    *width = client.right;
    *height = client.bottom;
}

// Positions are those of the client area's top-left corner, as on the other backends.
void SetWindowPosition(int x, int y) {
    if (window == nullptr) return;
    int width, height;
    FramebufferSize(&width, &height);
    PlaceWindow(x, y, width, height, SWP_NOSIZE);
}

void WindowPosition(int* x, int* y) {
    *x = *y = 0;
    if (window == nullptr) return;
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    *x = origin.x;
    *y = origin.y;
}

int MonitorCount() {
    return Monitors().count;
}

int CurrentMonitor() {
    if (window == nullptr) return 0;
    HMONITOR current = MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY);
    MonitorList list = Monitors();
    for (int i = 0; i < list.count; ++i)
        if (list.handles[i] == current) return i;
    return 0;
}

bool MonitorSize(int monitor, int* width, int* height) {
    *width = *height = 0;
    RECT rect;
    if (!MonitorRect(monitor, &rect)) return false;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return true;
}

// Fullscreen is a borderless popup over the monitor: the desktop's video mode
// stays as it is.
void EnterFullscreen(int monitor, int width, int height) {
    RECT rect;
    if (window == nullptr || !MonitorRect(monitor, &rect)) return;
    fullscreen = true;
    SetWindowLongPtrW(window, GWL_STYLE, FULLSCREEN_STYLE | WS_VISIBLE);
    SetWindowPos(window, HWND_TOP, rect.left, rect.top, width, height, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

void LeaveFullscreen(int x, int y, int width, int height) {
    if (window == nullptr) return;
    fullscreen = false;
    SetWindowLongPtrW(window, GWL_STYLE, windowedStyle | WS_VISIBLE);
    PlaceWindow(x, y, width, height, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

}  // namespace engine::platform
