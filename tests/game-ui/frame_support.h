// Helpers for the frame-level tests: a fresh working folder with the menu's
// assets, and lookups in a recorded frame.
#ifndef GAME_UI_FRAME_SUPPORT_H
#define GAME_UI_FRAME_SUPPORT_H

#include <string>
#include <vector>

#include "engine_script.h"
#include "raylib.h"

namespace frames {

struct FolderContents {
    std::vector<std::string> maps;  // file names in Models/maps
    int backgroundWidth = 1024;     // 0: no Gui/bc.png
    int backgroundHeight = 512;
    bool clickSound = true;  // Sound/click.wav
};

// Makes a fresh folder in the system's temporary folder ($TMPDIR or /tmp) and
// enters it; it is removed at exit. Safe to call before main.
void EnterScratchFolder();
// A scratch folder holding the given assets.
void EnterFreshFolder(const FolderContents& contents);
void AddMap(const std::string& fileName);
void RemoveMaps();
std::string ReadFile(const char* path);  // empty when missing

bool Same(Color a, Color b);

// A rectangle-like call (x, y, width, height as its first four numbers).
Rectangle RectOf(const script::Call& call);
bool SameRect(Rectangle a, Rectangle b);
// The position at which DrawTextEx drew its text.
Vector2 TextPosition(const script::Call& call);
float TextSize(const script::Call& call);

// The first DrawTextEx of this text, or null.
const script::Call* Text(const script::Frame& frame, const std::string& text);
// The first call of this name whose rectangle is `rect`, or null.
const script::Call* RectCall(const script::Frame& frame, const char* name, Rectangle rect);
// The index of the first call of `name` (with text `text` when given), or -1.
int IndexOf(const script::Frame& frame, const char* name, const std::string& text = "");

void Click(script::Driver& game, float x, float y);  // pointer there and the left button down

}  // namespace frames

#endif  // GAME_UI_FRAME_SUPPORT_H
