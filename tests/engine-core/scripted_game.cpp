#include "scripted_game.h"

#include "scratch_folder.h"

std::vector<IterationSeen> seen;

int main() {
    // Saves and screenshots land in a scratch folder, entered here, after the
    // scenario registered its exit summary, so that it is removed first, also
    // when failed checks end the run with _exit.
    support::EnterScratchFolderForProcess("engine-core-scripted");
    InitWindow(320, 240, "scripted game");
    SetTargetFPS(30);
    bool skippedThisPoll = false;
    while (!WindowShouldClose()) {
        IterationSeen s{};
        s.spacePressed = IsKeyPressed(KEY_SPACE);
        s.spaceDown = IsKeyDown(KEY_SPACE);
        s.spaceReleased = IsKeyReleased(KEY_SPACE);
        s.spaceUp = IsKeyUp(KEY_SPACE);
        s.leftPressed = IsMouseButtonPressed(MOUSE_BUTTON_LEFT);
        s.leftDown = IsMouseButtonDown(MOUSE_BUTTON_LEFT);
        s.leftReleased = IsMouseButtonReleased(MOUSE_BUTTON_LEFT);
        s.pPressed = IsKeyPressed(KEY_P);
        s.mouse = GetMousePosition();
        s.delta = GetMouseDelta();
        s.frameTime = GetFrameTime();
        s.time = GetTime();
        TraceLog(LOG_INFO, "iteration %d", static_cast<int>(seen.size()));

        if (IsKeyPressed(KEY_N)) SetExitKey(KEY_NULL);
        if (IsKeyPressed(KEY_D)) DisableCursor();
        if (IsKeyPressed(KEY_E)) EnableCursor();
        if (IsKeyPressed(KEY_W)) {
            SetWindowSize(400, 300);
            SetWindowPosition(10, 20);
        }
        if (IsKeyPressed(KEY_S)) SaveFileText(SCRIPTED_GAME_FILE, "saved\n");
        s.screenWidth = GetScreenWidth();
        s.screenHeight = GetScreenHeight();
        s.mouseAfter = GetMousePosition();
        s.deltaAfter = GetMouseDelta();
        s.cursorHidden = IsCursorHidden();

        s.presented = !(s.pPressed && !skippedThisPoll);
        seen.push_back(s);
        if (!s.presented) {
            skippedThisPoll = true;
            continue;
        }
        BeginDrawing();
        EndDrawing();
        skippedThisPoll = false;
    }
    TraceLog(LOG_INFO, "closing");
    CloseWindow();
    return 0;
}
