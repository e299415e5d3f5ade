// The front-end menu frame by frame, in a 1920 x 1080 window: the main screen
// row, hover growth and sounds, the settings screen with its writes, its
// slider and a resolution change to 1280 x 720, and the map screen with its
// notice, buttons and BACK.
#include <atomic>
#include <string>

#include "frame_support.h"
#include "menu/map_list.h"
#include "menu/menu.h"

using namespace frames;

namespace {

std::atomic<int> lastResult{-1};
Font menuFont;  // loaded before the first frame

// The x at which a text of this size stands when centred on the window's centre line.
float CentredX(float centreX, const std::string& text, float size) {
    return centreX - MeasureTextEx(menuFont, text.c_str(), size, 2).x / 2;
}

bool CentredAt(const script::Call* text, float centreX, float size) {
    return text != nullptr && TextPosition(*text).x == CentredX(centreX, text->text, size) &&
           TextSize(*text) == size;
}

const Color WHITE_C = {255, 255, 255, 255};
const Color IDLE_FILL = {10, 10, 10, 200};
const Color HOVER_FILL = {40, 40, 40, 220};
const Color IDLE_BORDER = {90, 90, 90, 255};

// Pointer somewhere no control of any menu screen lies.
void PointerAside(script::Driver& game) {
    game.MouseTo(5, 1075);
}

void ClickAndRelease(script::Driver& game, float x, float y, script::Frame* pressed,
                     script::Frame* released) {
    Click(game, x, y);
    *pressed = game.Step();
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    *released = game.Step();
}

void CheckMainScreen(script::Driver& game) {
    PointerAside(game);
    script::Frame f = game.Step();
    CHECK(f.First("BeginDrawing") != nullptr);
    CHECK(IndexOf(f, "ClearBackground") < IndexOf(f, "DrawTextureEx"));  // background first
    // Three base buttons on one row, 40 above the bottom.
    CHECK(RectCall(f, "DrawRectangleRec", {610, 990, 220, 50}) != nullptr);
    CHECK(RectCall(f, "DrawRectangleRec", {850, 990, 220, 50}) != nullptr);
    CHECK(RectCall(f, "DrawRectangleRec", {1090, 990, 220, 50}) != nullptr);
    const script::Call* play = RectCall(f, "DrawRectangleRec", {610, 990, 220, 50});
    CHECK(play != nullptr && Same(play->color, IDLE_FILL));
    const script::Call* playBorder = RectCall(f, "DrawRectangleLinesEx", {610, 990, 220, 50});
    CHECK(playBorder != nullptr && Same(playBorder->color, IDLE_BORDER));
    // Title, its underline, and the version.
    const script::Call* title = Text(f, "QUORLEN");
    CHECK(title != nullptr && TextPosition(*title).y == 100 && TextSize(*title) == 65);
    const script::Call* version = Text(f, "v0.1");
    CHECK(version != nullptr && TextPosition(*version).x == 20 && TextPosition(*version).y == 20 &&
          Same(version->color, Color{150, 150, 150, 255}));
    bool underline = false;
    for (const script::Call* c : f.All("DrawRectangleRec")) {
        if (title && RectOf(*c).x == TextPosition(*title).x && RectOf(*c).y == 100 + 65 + 8 &&
            RectOf(*c).height == 3)
            underline = true;
    }
    CHECK(underline);
    CHECK(f.Count("PlaySound") == 0);

    // The margin of the grown rectangle does not count: no growth, no sound, no click.
    Click(game, 605, 1000);
    f = game.Step();
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    CHECK(RectCall(f, "DrawRectangleRec", {610, 990, 220, 50}) != nullptr);
    CHECK(f.Count("PlaySound") == 0);
    f = game.Step();
    CHECK(Text(f, "QUORLEN") != nullptr);  // still the main screen

    // Entering PLAY: grown 14 and 7 each side, one sound; resting adds none; onto SETTINGS, one more.
    game.MouseTo(700, 1000);
    f = game.Step();
    const script::Call* grown = RectCall(f, "DrawRectangleRec", {596, 983, 248, 64});
    CHECK(grown != nullptr && Same(grown->color, HOVER_FILL));
    int sounds = f.Count("PlaySound");
    for (const script::Frame& rest : game.Steps(100)) sounds += rest.Count("PlaySound");
    CHECK(sounds == 1);
    game.MouseTo(900, 1000);
    f = game.Step();
    CHECK(f.Count("PlaySound") == 1);
    CHECK(RectCall(f, "DrawRectangleRec", {836, 983, 248, 64}) != nullptr);
    CHECK(RectCall(f, "DrawRectangleRec", {610, 990, 220, 50}) != nullptr);

    // EXIT: the red veil lies over the title and under the buttons, and goes when the pointer leaves.
    game.MouseTo(1200, 1000);
    f = game.Step();
    int veil = IndexOf(f, "DrawRectangle");
    CHECK(veil >= 0 && Same(f.calls[veil].color, Color{255, 0, 0, 60}) &&
          RectOf(f.calls[veil]).width == 1920 && RectOf(f.calls[veil]).height == 1080);
    CHECK(IndexOf(f, "DrawTextEx", "QUORLEN") < veil && veil < IndexOf(f, "DrawTextEx", "PLAY"));
    PointerAside(game);
    f = game.Step();
    CHECK(!f.Has("DrawRectangle"));
}

void CheckSettingsScreen(script::Driver& game) {
    // SETTINGS: the press is seen on the main screen, the release on the settings screen, which writes once.
    script::Frame pressed, released;
    ClickAndRelease(game, 960, 1015, &pressed, &released);
    CHECK(Text(pressed, "QUORLEN") != nullptr && pressed.Count("SaveFileText") == 0);
    CHECK(Text(released, "RESOLUTION") != nullptr);
    CHECK(released.WithText("SaveFileText", "settings.json").size() == 1);

    PointerAside(game);
    script::Frame f = game.Step();
    CHECK(f.Count("SaveFileText") == 0);
    const script::Call* veil = f.First("DrawRectangle");
    CHECK(veil != nullptr && Same(veil->color, Color{0, 0, 0, 165}));
    // Rows at 1920 wide, block from y0 = 196.
    const script::Call* title = Text(f, "SETTINGS");
    CHECK(title != nullptr && TextPosition(*title).y == 196);
    // Texts centred on the window's centre line, like the controls.
    CHECK(CentredAt(title, 960, 40));
    CHECK(CentredAt(Text(f, "RESOLUTION"), 960, 20) && CentredAt(Text(f, "WINDOW MODE"), 960, 20));
    CHECK(CentredAt(Text(f, "TARGET FPS: 120"), 960, 20));
    CHECK(CentredAt(Text(f, "Current: 1920x1080  |  Windowed  |  120 FPS  |  FPS counter OFF"), 960, 16));
    CHECK(Text(f, "RESOLUTION") != nullptr && TextPosition(*Text(f, "RESOLUTION")).y == 276);
    const float row1[3] = {614, 850, 1086};
    for (float x : row1) CHECK(RectCall(f, "DrawRectangleRec", {x, 311, 220, 46}) != nullptr);
    CHECK(RectCall(f, "DrawRectangleRec", {732, 373, 220, 46}) != nullptr);
    CHECK(RectCall(f, "DrawRectangleRec", {968, 373, 220, 46}) != nullptr);
    CHECK(Text(f, "WINDOW MODE") != nullptr && TextPosition(*Text(f, "WINDOW MODE")).y == 459);
    CHECK(RectCall(f, "DrawRectangleRec", {732, 494, 220, 46}) != nullptr);
    CHECK(RectCall(f, "DrawRectangleRec", {968, 494, 220, 46}) != nullptr);
    CHECK(Text(f, "TARGET FPS: 120") != nullptr && TextPosition(*Text(f, "TARGET FPS: 120")).y == 580);
    const script::Call* track = RectCall(f, "DrawRectangleRec", {732, 612, 456, 26});
    CHECK(track != nullptr && Same(track->color, Color{10, 10, 10, 200}));
    CHECK(RectCall(f, "DrawRectangleRec", {850, 662, 220, 46}) != nullptr);
    const script::Call* summary = Text(f, "Current: 1920x1080  |  Windowed  |  120 FPS  |  FPS counter OFF");
    CHECK(summary != nullptr && TextPosition(*summary).y == 732 &&
          Same(summary->color, Color{180, 180, 180, 255}));
    CHECK(RectCall(f, "DrawRectangleRec", {830, 798, 260, 46}) != nullptr);
    // The selected options show white over the idle fill.
    const script::Call* selected = RectCall(f, "DrawRectangleLinesEx", {732, 373, 220, 46});  // 1920x1080
    CHECK(selected != nullptr && Same(selected->color, WHITE_C));
    const script::Call* other = RectCall(f, "DrawRectangleLinesEx", {968, 373, 220, 46});
    CHECK(other != nullptr && Same(other->color, IDLE_BORDER));

    // The slider on a track from 732, 456 wide: a press on the track jumps there.
    Click(game, 960, 625);
    f = game.Step();
    const script::Call* fps = f.Last("SetTargetFPS");
    CHECK(fps != nullptr && fps->args[0] == 135);
    CHECK(f.Count("SaveFileText") == 0);
    CHECK(Text(f, "TARGET FPS: 120") != nullptr);  // the label shows the frame's start
    const script::Call* knob = f.First("DrawCircle");
    CHECK(knob != nullptr && knob->args[0] == 960 && Same(knob->color, WHITE_C));
    struct Move {
        float x, y;
        int value;  // -1: no change reported
    };
    const Move moves[] = {{733, 625, 30},   {734, 625, 31},  {500, 300, 30},
                          {1187, 900, 240}, {1500, 100, -1}, {1188, 625, -1}};
    for (const Move& m : moves) {
        game.MouseTo(m.x, m.y);
        f = game.Step();
        const script::Call* target = f.Last("SetTargetFPS");
        CHECK((m.value < 0) == (target == nullptr));
        if (target != nullptr) CHECK(target->args[0] == m.value);
        CHECK(f.Count("SaveFileText") == 0);
    }
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    f = game.Step();
    CHECK(f.Count("SaveFileText") == 1);
    CHECK(!f.Has("SetTargetFPS"));
    knob = f.First("DrawCircle");
    CHECK(knob != nullptr && knob->args[0] == 1188 && Same(knob->color, Color{200, 200, 200, 255}));
    CHECK(ReadFile("settings.json").find("\"targetFps\": 240,") != std::string::npos);

    // SHOW FPS: two writes per click, and the swapped label counts as entering the button again.
    game.MouseTo(960, 685);
    f = game.Step();
    CHECK(f.Count("PlaySound") == 1);
    script::Frame afterPress;
    ClickAndRelease(game, 960, 685, &pressed, &afterPress);
    CHECK(pressed.Count("SaveFileText") == 1 && Text(pressed, "SHOW FPS: OFF") != nullptr);
    CHECK(afterPress.Count("SaveFileText") == 1 && Text(afterPress, "SHOW FPS: ON") != nullptr);
    CHECK(afterPress.Count("PlaySound") == 1);
    CHECK(ReadFile("settings.json").find("\"showFps\": true") != std::string::npos);

    // 1280x720: applied at the press (resized and centred), written at press and release.
    ClickAndRelease(game, 700, 330, &pressed, &released);
    const script::Call* size = pressed.First("SetWindowSize");
    CHECK(size != nullptr && size->args[0] == 1280 && size->args[1] == 720);
    const script::Call* position = pressed.First("SetWindowPosition");
    CHECK(position != nullptr && position->args[0] == 320 && position->args[1] == 180);
    CHECK(pressed.Count("SaveFileText") == 1 && released.Count("SaveFileText") == 1);
    CHECK(ReadFile("settings.json") ==
          "{\n  \"resolutionIndex\": 0,\n  \"fullscreen\": false,\n  \"targetFps\": 240,\n  \"showFps\": "
          "true\n}\n");

    // Laid out for 1280 x 720 from then on: the block starts at 20.
    game.MouseTo(5, 715);
    f = game.Step();
    CHECK(Text(f, "SETTINGS") != nullptr && TextPosition(*Text(f, "SETTINGS")).y == 20);
    const float small1[3] = {294, 530, 766};
    for (float x : small1) CHECK(RectCall(f, "DrawRectangleRec", {x, 135, 220, 46}) != nullptr);
    CHECK(RectCall(f, "DrawRectangleRec", {412, 197, 220, 46}) != nullptr);
    CHECK(RectCall(f, "DrawRectangleRec", {412, 436, 456, 26}) != nullptr);
    CHECK(RectCall(f, "DrawRectangleRec", {510, 622, 260, 46}) != nullptr);
    CHECK(Text(f, "Current: 1280x720  |  Windowed  |  240 FPS  |  FPS counter ON") != nullptr);

    // BACK writes at its press; the release falls on the main screen, which writes nothing.
    ClickAndRelease(game, 640, 640, &pressed, &released);
    CHECK(pressed.Count("SaveFileText") == 1);
    CHECK(Text(released, "QUORLEN") != nullptr && released.Count("SaveFileText") == 0);
}

void CheckMapScreen(script::Driver& game) {
    // 1280 x 720 now: PLAY at ((1280 - 700) / 2, 630). gamma.obj came after the silent scan.
    AddMap("gamma.obj");
    script::Frame pressed, released;
    ClickAndRelease(game, 400, 655, &pressed, &released);
    CHECK(Text(pressed, "QUORLEN") != nullptr);
    CHECK(Text(released, "SELECT MAP") != nullptr);

    game.MouseTo(5, 715);
    script::Frame f = game.Step();
    const script::Call* notice = Text(f, "NEW MAP ADDED: gamma");
    CHECK(notice != nullptr && TextPosition(*notice).y == 30 &&
          Same(notice->color, Color{120, 220, 120, 255}));
    CHECK(Text(f, "SELECT MAP") != nullptr && TextPosition(*Text(f, "SELECT MAP")).y == 70);
    CHECK(CentredAt(notice, 640, 20) && CentredAt(Text(f, "SELECT MAP"), 640, 40));
    for (size_t n = 0; n < 3; ++n) {
        const script::Call* button = RectCall(f, "DrawRectangleRec", {480, 150.0f + 66 * n, 320, 50});
        CHECK(button != nullptr);
        CHECK(Text(f, mapDisplayNames[n]) != nullptr);
    }
    CHECK(RectCall(f, "DrawRectangleRec", {540, 170 + 66 * 3, 200, 46}) != nullptr);
    CHECK(GetSelectedMapPath()[0] == '\0');

    // A map click reports the start in its frame; the list and BACK are still drawn.
    // A frame's result is stored once its poll has passed, so it shows after the next Step.
    Click(game, 640, 175 + 66);
    pressed = game.Step();
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    game.Step();
    CHECK(lastResult == MENU_RESULT_START_MAP);
    game.Step();
    CHECK(lastResult == MENU_RESULT_NONE);
    CHECK(std::string(GetSelectedMapPath()) == std::string(MAPS_DIR) + "/" + mapDisplayNames[1] + ".obj");
    CHECK(RectCall(pressed, "DrawRectangleRec", {540, 368, 200, 46}) != nullptr);
    game.MouseTo(5, 715);
    f = game.Step();
    const script::Call* chosen = RectCall(f, "DrawRectangleLinesEx", {480, 216, 320, 50});
    CHECK(chosen != nullptr && Same(chosen->color, WHITE_C));

    // BACK, PLAY again: all known now, no notice; title at 30, maps from 110, BACK at 130 + 66 n.
    ClickAndRelease(game, 640, 390, &pressed, &released);
    CHECK(Text(released, "QUORLEN") != nullptr);
    ClickAndRelease(game, 400, 655, &pressed, &released);
    game.MouseTo(5, 715);
    f = game.Step();
    CHECK(f.WithText("DrawTextEx", "NEW MAP ADDED: gamma").empty());
    CHECK(Text(f, "SELECT MAP") != nullptr && TextPosition(*Text(f, "SELECT MAP")).y == 30);
    CHECK(RectCall(f, "DrawRectangleRec", {480, 110, 320, 50}) != nullptr);
    CHECK(RectCall(f, "DrawRectangleRec", {480, 242, 320, 50}) != nullptr);
    CHECK(RectCall(f, "DrawRectangleRec", {540, 328, 200, 46}) != nullptr);

    // No maps left: the message at 110 and BACK at 178.
    RemoveMaps();
    ClickAndRelease(game, 640, 350, &pressed, &released);
    ClickAndRelease(game, 400, 655, &pressed, &released);
    game.MouseTo(5, 715);
    f = game.Step();
    const script::Call* empty = Text(f, "Ve slozce Models/maps nejsou zadne mapy (.obj)");
    CHECK(empty != nullptr && TextPosition(*empty).y == 110 && Same(empty->color, Color{200, 120, 120, 255}));
    CHECK(CentredAt(empty, 640, 18));
    CHECK(RectCall(f, "DrawRectangleRec", {540, 178, 200, 46}) != nullptr);
    ClickAndRelease(game, 640, 200, &pressed, &released);
    CHECK(Text(released, "QUORLEN") != nullptr);

    // The folder back with one map more: after the scan that found none every
    // map is new, and the notice, built anew for this rescan, names them all
    // in list order and is centred as its own text measures.
    for (const char* map : {"alpha.obj", "beta.obj", "gamma.obj", "delta.obj"}) AddMap(map);
    ClickAndRelease(game, 400, 655, &pressed, &released);
    game.MouseTo(5, 715);
    f = game.Step();
    CHECK(mapDisplayNames.size() == 4);
    std::string all = "NEW MAP ADDED: ";
    for (size_t i = 0; i < mapDisplayNames.size(); ++i) all += (i > 0 ? ", " : "") + mapDisplayNames[i];
    notice = Text(f, all);
    CHECK(notice != nullptr && TextPosition(*notice).y == 30 && CentredAt(notice, 640, 20));
    // BACK below the notice and four maps: 130 + 40 + 66 x 4.
    ClickAndRelease(game, 640, 450, &pressed, &released);
    CHECK(Text(released, "QUORLEN") != nullptr);
}

}  // namespace

SCENARIO("front-end menu at 1920 x 1080, then 1280 x 720") {
    CheckMainScreen(game);
    CheckSettingsScreen(game);
    CheckMapScreen(game);
    // EXIT: reported for its frame, which still ends normally with the version drawn.
    Click(game, 880, 655);
    script::Frame f = game.Step();
    CHECK(Text(f, "v0.1") != nullptr);
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    script::Frame shutDown = game.Step();
    CHECK(lastResult == MENU_RESULT_EXIT && !shutDown.presented);
    CHECK(game.Ended());
}

int main() {
    EnterFreshFolder({.maps = {"alpha.obj", "beta.obj"}});
    InitWindow(1920, 1080, "menu");
    InitAudioDevice();
    menuFont = LoadFont(TEST_FONT);
    while (!WindowShouldClose()) {
        int result = UpdateAndDrawMenu(menuFont, true);
        lastResult = result;
        if (result == MENU_RESULT_EXIT) break;
    }
    UnloadFont(menuFont);
    CloseAudioDevice();
    CloseWindow();
    return 0;
}
