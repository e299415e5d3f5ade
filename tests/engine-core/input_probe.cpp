// A real window that logs, frame by frame, the input the engine reports; the
// end-to-end script drives it with xdotool. Keys it obeys: D disables the
// cursor, C enables it, H hides it, S shows it, M moves the pointer to
// (50, 60), N switches the exit key off, E makes Escape the exit key again.
// After each cursor call it logs what the engine reads at once; while a file
// "hold" lies in the working folder it then keeps that frame open until a file
// "go" appears, so the driver can move the real mouse between the call and the
// next poll.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "raylib.h"

namespace {

struct Named {
    int code;
    const char* name;
};
const Named KEYS[] = {{KEY_A, "A"}, {KEY_C, "C"}, {KEY_D, "D"}, {KEY_E, "E"},           {KEY_H, "H"},
                      {KEY_M, "M"}, {KEY_N, "N"}, {KEY_S, "S"}, {KEY_ESCAPE, "ESCAPE"}, {KEY_F12, "F12"}};
const Named BUTTONS[] = {{MOUSE_BUTTON_LEFT, "LEFT"}, {MOUSE_BUTTON_RIGHT, "RIGHT"}};

// The names in `table` for which `test` holds, comma-separated.
template <size_t N>
std::string Which(const Named (&table)[N], bool (*test)(int)) {
    std::string list;
    for (const Named& n : table)
        if (test(n.code)) list.append(list.empty() ? "" : ",").append(n.name);
    return list;
}

// The cursor call bound to `key`, when it was pressed: what the engine reads
// right after it, then the hold described above.
void CallOnPress(int key, const char* name, void (*call)()) {
    if (!IsKeyPressed(key)) return;
    call();
    Vector2 delta = GetMouseDelta(), pos = GetMousePosition();
    std::printf("call %s delta=%g,%g pos=%g,%g\n", name, delta.x, delta.y, pos.x, pos.y);
    std::fflush(stdout);
    if (!std::filesystem::exists("hold")) return;
    while (!std::filesystem::exists("go")) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::filesystem::remove("go");
}

}  // namespace

int main() {
    InitWindow(400, 300, "core probe");
    SetTargetFPS(60);
    // A safety net for a driver that never closes the window.
    for (int frame = 0; frame < 60 * 300 && !WindowShouldClose(); ++frame) {
        Vector2 delta = GetMouseDelta(), pos = GetMousePosition();
        std::printf(
            "frame %d pressed=%s down=%s released=%s bpressed=%s bdown=%s breleased=%s delta=%g,%g "
            "hidden=%d pos=%g,%g\n",
            frame, Which(KEYS, IsKeyPressed).c_str(), Which(KEYS, IsKeyDown).c_str(),
            Which(KEYS, IsKeyReleased).c_str(), Which(BUTTONS, IsMouseButtonPressed).c_str(),
            Which(BUTTONS, IsMouseButtonDown).c_str(), Which(BUTTONS, IsMouseButtonReleased).c_str(), delta.x,
            delta.y, IsCursorHidden() ? 1 : 0, pos.x, pos.y);
        std::fflush(stdout);
        CallOnPress(KEY_D, "D", DisableCursor);
        CallOnPress(KEY_C, "C", EnableCursor);
        CallOnPress(KEY_H, "H", HideCursor);
        CallOnPress(KEY_S, "S", ShowCursor);
        CallOnPress(KEY_M, "M", [] { SetMousePosition(50, 60); });
        if (IsKeyPressed(KEY_N)) SetExitKey(KEY_NULL);
        if (IsKeyPressed(KEY_E)) SetExitKey(KEY_ESCAPE);

        BeginDrawing();
        ClearBackground(Color{51, 102, 153, 255});
        EndDrawing();
    }
    CloseWindow();
    std::printf("closed\n");
    return 0;
}
