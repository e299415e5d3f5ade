// The map screen with far more maps than the 1920 x 1080 window shows: only
// the rows inside the window are drawn, each as before, while the rows keep
// their places, their hover and their clicks.
#include <atomic>
#include <string>
#include <vector>

#include "frame_support.h"
#include "menu/map_list.h"
#include "menu/menu.h"

using namespace frames;

namespace {

constexpr int MAP_COUNT = 300;
// Rows from y = 110 every 66: rows 0 to 14 reach into the 1080 rows of the window.
constexpr int VISIBLE_ROWS = 15;

std::atomic<int> lastResult{-1};

float RowY(int row) {
    return 110.0f + 66.0f * static_cast<float>(row);
}

int MapRowsDrawn(const script::Frame& f, const char* name) {
    int count = 0;
    for (const script::Call* c : f.All(name)) count += RectOf(*c).width == 320;
    return count;
}

// A frame's result is stored once its poll has passed: it shows after the next Step.
void PressAt(script::Driver& game, float x, float y) {
    Click(game, x, y);
    game.Step();
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    game.Step();
}

}  // namespace

SCENARIO("a long map list draws the rows inside the window only") {
    game.MouseTo(5, 1075);
    game.Step();
    PressAt(game, 700, 1015);  // PLAY: row at ((1920 - 700) / 2, 990), 220 x 50
    script::Frame f = game.Step();
    CHECK(Text(f, "SELECT MAP") != nullptr && TextPosition(*Text(f, "SELECT MAP")).y == 30);
    CHECK(mapDisplayNames.size() == size_t(MAP_COUNT));

    // Fill, border and label of the visible rows, as ever; nothing of the rest, nor BACK below them.
    CHECK(MapRowsDrawn(f, "DrawRectangleRec") == VISIBLE_ROWS);
    CHECK(MapRowsDrawn(f, "DrawRectangleLinesEx") == VISIBLE_ROWS);
    std::vector<int> filled, labelled, visible;
    for (int row = 0; row < MAP_COUNT; ++row) {
        if (RectCall(f, "DrawRectangleRec", {800, RowY(row), 320, 50}) != nullptr) filled.push_back(row);
        if (Text(f, mapDisplayNames[size_t(row)]) != nullptr) labelled.push_back(row);
        if (row < VISIBLE_ROWS) visible.push_back(row);
    }
    CHECK(filled == visible && labelled == visible);
    CHECK(Text(f, "BACK") == nullptr);

    // The last row, cut by the window's bottom edge, lights up and sounds once under the pointer.
    game.MouseTo(960, 1070);
    f = game.Step();
    const script::Call* hovered = RectCall(f, "DrawRectangleRec", {800, RowY(14), 320, 50});
    CHECK(hovered != nullptr && Same(hovered->color, Color{40, 40, 40, 220}));
    CHECK(f.Count("PlaySound") == 1);

    // A click on a visible row starts its map.
    PressAt(game, 960, RowY(3) + 25);
    CHECK(lastResult == MENU_RESULT_START_MAP);
    CHECK(std::string(GetSelectedMapPath()) == mapFileList.paths[3]);
    game.MouseTo(5, 1075);
    f = game.Step();
    const script::Call* chosen = RectCall(f, "DrawRectangleLinesEx", {800, RowY(3), 320, 50});
    CHECK(chosen != nullptr && Same(chosen->color, Color{255, 255, 255, 255}));
    CHECK(MapRowsDrawn(f, "DrawRectangleRec") == VISIBLE_ROWS);

    // Rows below the window keep their hit test: the pointer's place decides, as before.
    PressAt(game, 960, RowY(40) + 25);
    CHECK(lastResult == MENU_RESULT_START_MAP);
    CHECK(std::string(GetSelectedMapPath()) == mapFileList.paths[40]);
    game.RequestClose();
    game.Step();
}

int main() {
    FolderContents contents;
    for (int i = 0; i < MAP_COUNT; ++i) contents.maps.push_back("map" + std::to_string(1000 + i) + ".obj");
    EnterFreshFolder(contents);
    InitWindow(1920, 1080, "menu");
    InitAudioDevice();
    Font font = LoadFont(TEST_FONT);
    while (!WindowShouldClose()) lastResult = UpdateAndDrawMenu(font, true);
    UnloadFont(font);
    CloseAudioDevice();
    CloseWindow();
    return 0;
}
