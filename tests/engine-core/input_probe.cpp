// A real window that logs, frame by frame, the input the engine reports; the
// end-to-end script drives it with xdotool. Keys it obeys: D disables the
// cursor, C enables it, M moves the pointer to (50, 60), N switches the exit
// key off, E makes Escape the exit key again.
#include <cstdio>
#include <string>

#include "raylib.h"

namespace {

struct Named {
    int code;
    const char* name;
};
const Named KEYS[] = {{KEY_A, "A"}, {KEY_C, "C"}, {KEY_D, "D"},           {KEY_E, "E"},
                      {KEY_M, "M"}, {KEY_N, "N"}, {KEY_ESCAPE, "ESCAPE"}, {KEY_F12, "F12"}};
const Named BUTTONS[] = {{MOUSE_BUTTON_LEFT, "LEFT"}, {MOUSE_BUTTON_RIGHT, "RIGHT"}};

// The names in `table` for which `test` holds, comma-separated.
template <size_t N>
std::string Which(const Named (&table)[N], bool (*test)(int)) {
    std::string list;
    for (const Named& n : table)
        if (test(n.code)) list += (list.empty() ? "" : ",") + std::string(n.name);
    return list;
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
        if (IsKeyPressed(KEY_D)) DisableCursor();
        if (IsKeyPressed(KEY_C)) EnableCursor();
        if (IsKeyPressed(KEY_M)) SetMousePosition(50, 60);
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
