// Keyboard, mouse and cursor: state that stays the same between two polls.
#include "input.h"

#include <cstring>

#include "gfx.h"
#include "platform.h"
#include "trace.h"

namespace engine::input {
namespace {

bool keyNow[KEY_COUNT];
bool keyBefore[KEY_COUNT];
bool buttonNow[BUTTON_COUNT];
bool buttonBefore[BUTTON_COUNT];
Vector2 pointerNow{0, 0};
Vector2 pointerBefore{0, 0};
bool cursorHidden = false;

// Events that arrived for a key or button already changed in their poll.
std::vector<platform::InputEvent> deferred;

bool ValidKey(int key) {
    return key >= 0 && key < KEY_COUNT;
}
bool ValidButton(int button) {
    return button >= 0 && button < BUTTON_COUNT;
}

void CentrePointer() {
    Vector2 centre{static_cast<float>(core::ScreenWidth() / 2), static_cast<float>(core::ScreenHeight() / 2)};
    platform::SetCursorPosition(centre.x, centre.y);
    MovePointerTo(centre);
}

}  // namespace

void Reset() {
    std::memset(keyNow, 0, sizeof keyNow);
    std::memset(keyBefore, 0, sizeof keyBefore);
    std::memset(buttonNow, 0, sizeof buttonNow);
    std::memset(buttonBefore, 0, sizeof buttonBefore);
    pointerNow = pointerBefore = {0, 0};
    cursorHidden = false;
    deferred.clear();
}

void BeginPoll() {
    std::memcpy(keyBefore, keyNow, sizeof keyNow);
    std::memcpy(buttonBefore, buttonNow, sizeof buttonNow);
    pointerBefore = pointerNow;
}

void ApplyEvents(const std::vector<platform::InputEvent>& events) {
    bool keyChanged[KEY_COUNT] = {};
    bool buttonChanged[BUTTON_COUNT] = {};
    std::vector<platform::InputEvent> waiting;
    auto apply = [&](const platform::InputEvent& e) {
        bool isKey = e.kind == platform::InputEvent::Kind::Key;
        if (isKey ? !ValidKey(e.code) : !ValidButton(e.code)) return;
        bool& changed = isKey ? keyChanged[e.code] : buttonChanged[e.code];
        bool& state = isKey ? keyNow[e.code] : buttonNow[e.code];
        if (changed) {
            waiting.push_back(e);
        } else if (state != e.down) {
            state = e.down;
            changed = true;
        }
    };
    for (const auto& e : deferred) apply(e);
    for (const auto& e : events) apply(e);
    deferred.swap(waiting);
}

void MovePointerTo(Vector2 position) {
    pointerNow = position;
}

Vector2 PointerPosition() {
    return pointerNow;
}

}  // namespace engine::input

using namespace engine::input;
namespace platform = engine::platform;
namespace trace = engine::trace;

extern "C" {

bool IsKeyPressed(int key) {
    return ValidKey(key) && keyNow[key] && !keyBefore[key];
}
bool IsKeyDown(int key) {
    return ValidKey(key) && keyNow[key];
}
bool IsKeyReleased(int key) {
    return ValidKey(key) && !keyNow[key] && keyBefore[key];
}
bool IsKeyUp(int key) {
    return !IsKeyDown(key);
}

bool IsMouseButtonPressed(int button) {
    return ValidButton(button) && buttonNow[button] && !buttonBefore[button];
}
bool IsMouseButtonDown(int button) {
    return ValidButton(button) && buttonNow[button];
}
bool IsMouseButtonReleased(int button) {
    return ValidButton(button) && !buttonNow[button] && buttonBefore[button];
}
bool IsMouseButtonUp(int button) {
    return !IsMouseButtonDown(button);
}

Vector2 GetMousePosition(void) {
    return pointerNow;
}
int GetMouseX(void) {
    return static_cast<int>(pointerNow.x);
}
int GetMouseY(void) {
    return static_cast<int>(pointerNow.y);
}
Vector2 GetMouseDelta(void) {
    return {pointerNow.x - pointerBefore.x, pointerNow.y - pointerBefore.y};
}

void SetMousePosition(int x, int y) {
    ENGINE_TRACE("SetMousePosition", {static_cast<float>(x), static_cast<float>(y)});
    platform::SetCursorPosition(x, y);
    MovePointerTo({static_cast<float>(x), static_cast<float>(y)});
}

void ShowCursor(void) {
    ENGINE_TRACE("ShowCursor");
    cursorHidden = false;
    platform::SetCursorMode(platform::CursorMode::Normal);
}

void HideCursor(void) {
    ENGINE_TRACE("HideCursor");
    cursorHidden = true;
    platform::SetCursorMode(platform::CursorMode::Hidden);
}

bool IsCursorHidden(void) {
    return cursorHidden;
}

void EnableCursor(void) {
    ENGINE_TRACE("EnableCursor");
    cursorHidden = false;
    platform::SetCursorMode(platform::CursorMode::Normal);
    CentrePointer();
}

void DisableCursor(void) {
    ENGINE_TRACE("DisableCursor");
    cursorHidden = true;
    platform::SetCursorMode(platform::CursorMode::Disabled);
    CentrePointer();
}

}  // extern "C"
