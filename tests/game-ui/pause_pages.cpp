// The game's own pause screen and pause settings page frames, frame by frame
// in a 1280 x 720 window, dispatched on the game's state as its main loop
// does: layout and hover flags, the page's layout, its buttons, its slider and
// the settings writes of each click; then the page in a window 600 high, with
// and without its font.
#include <atomic>
#include <string>
#include <vector>

#include "core/screens.h"
#include "core/settings.h"
#include "core/shadow.h"
#include "frame_support.h"

using namespace frames;

namespace {

std::atomic<int> wantHeight{0};    // when set, the loop makes the window 1280 wide and this high
std::atomic<bool> withFont{true};  // false: the font that failed to load
Font pageFont;                     // loaded before the first frame
Font missingFont;

float WidthOf(const char* text, float size) {
    return MeasureTextEx(pageFont, text, size, 2).x;
}

const Color WHITE_C = {255, 255, 255, 255};
const Color IDLE_OUTLINE = {90, 90, 90, 255};

struct HoverCase {
    float x, y;
    bool resume, settings, leave;
};

void CheckPauseScreen(script::Driver& game) {
    game.MouseTo(640, 360);  // where showing the cursor puts the pointer: over SETTINGS
    game.Step();
    script::Frame f = game.Step();
    const script::Call* veil = f.First("DrawRectangle");
    CHECK(veil != nullptr && SameRect(RectOf(*veil), {0, 0, 1280, 720}) &&
          Same(veil->color, Color{0, 0, 0, 178}));
    // Over the level scene of the same frame: cleared to the level's background, its 3D pass ended first.
    const script::Call* clear = f.Last("ClearBackground");
    CHECK(clear != nullptr && Same(clear->color, Color{15, 15, 25, 255}));
    int levelPassEnd = -1;
    for (size_t i = 0; i < f.calls.size(); ++i)
        if (f.calls[i].name == "EndMode3D") levelPassEnd = int(i);
    CHECK(levelPassEnd >= 0 && levelPassEnd < IndexOf(f, "DrawRectangle"));
    const script::Call* title = Text(f, "PAUSED");
    CHECK(title != nullptr && TextPosition(*title).x == 580 && TextPosition(*title).y == 200 &&
          TextSize(*title) == 28);
    struct Label {
        const char* text;
        float x, y;
    };
    for (Label l : {Label{"RESUME", 595, 272}, Label{"SETTINGS", 585, 332}, Label{"LEAVE", 602, 392}}) {
        const script::Call* label = Text(f, l.text);
        CHECK(label != nullptr && TextPosition(*label).x == l.x && TextPosition(*label).y == l.y &&
              TextSize(*label) == 20);
    }
    const script::Call* settings = RectCall(f, "DrawRectangleRec", {530, 320, 220, 45});
    CHECK(settings != nullptr && Same(settings->color, Color{80, 80, 80, 255}));
    const script::Call* resume = RectCall(f, "DrawRectangleRec", {530, 260, 220, 45});
    CHECK(resume != nullptr && Same(resume->color, Color{45, 45, 60, 255}));
    CHECK(RectCall(f, "DrawRectangleRec", {530, 380, 220, 45}) != nullptr);
    const script::Call* outline = RectCall(f, "DrawRectangleLinesEx", {530, 380, 220, 45});
    CHECK(outline != nullptr && outline->args[4] == 2 && Same(outline->color, WHITE_C));

    // Gaps and right or bottom edges hover nothing.
    const HoverCase cases[] = {
        {640, 310, false, false, false}, {749, 280, true, false, false}, {750, 280, false, false, false},
        {640, 305, false, false, false}, {530, 380, false, false, true}, {640, 364, false, true, false},
    };
    for (const HoverCase& c : cases) {
        game.MouseTo(c.x, c.y);
        f = game.Step();
        auto hovered = [&](Rectangle r) {
            const script::Call* call = RectCall(f, "DrawRectangleRec", r);
            return call != nullptr && Same(call->color, Color{80, 80, 80, 255});
        };
        CHECK(hovered({530, 260, 220, 45}) == c.resume);
        CHECK(hovered({530, 320, 220, 45}) == c.settings);
        CHECK(hovered({530, 380, 220, 45}) == c.leave);
    }
}

// The names of the window calls of a frame, in order.
std::vector<std::string> WindowCalls(const script::Frame& f) {
    std::vector<std::string> names;
    for (const script::Call& c : f.calls) {
        if (c.name == "SetWindowSize" || c.name == "SetWindowPosition" || c.name == "ToggleFullscreen") {
            std::string name = c.name;
            for (float a : c.args) name.append(" ").append(std::to_string(int(a)));
            names.push_back(name);
        }
    }
    return names;
}

// One click; returns the frame of the press after checking that it and the release each wrote once.
script::Frame ClickWritingTwice(script::Driver& game, float x, float y) {
    Click(game, x, y);
    script::Frame pressed = game.Step();
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    script::Frame released = game.Step();
    CHECK(pressed.Count("SaveFileText") == 1 && released.Count("SaveFileText") == 1);
    return pressed;
}

using Calls = std::vector<std::string>;

// From 1280x720 windowed: FULLSCREEN takes the monitor's size; a resolution
// click while fullscreen only stores the index; WINDOWED then applies it.
void CheckWindowModes(script::Driver& game) {
    script::Frame f = ClickWritingTwice(game, 740, 327);  // FULLSCREEN at (647, 305)
    CHECK((WindowCalls(f) == Calls{"SetWindowSize 1920 1080", "ToggleFullscreen"}));
    CHECK(settingsFullscreenEnabled);

    // Laid out for 1920 x 1080 from here: y0 = 219.
    game.MouseTo(5, 1070);
    f = game.Step();
    CHECK(RectCall(f, "DrawRectangleRec", {646, 321, 200, 44}) != nullptr);
    CHECK(RectCall(f, "DrawRectangleRec", {860, 755, 200, 46}) != nullptr);
    const script::Call* fullscreen = RectCall(f, "DrawRectangleLinesEx", {967, 485, 200, 44});
    CHECK(fullscreen != nullptr && Same(fullscreen->color, WHITE_C));

    f = ClickWritingTwice(game, 960, 343);  // 1366x768 while fullscreen
    CHECK(WindowCalls(f).empty() && settingsSelectedResolution == 1);
    f = ClickWritingTwice(game, 1067, 507);  // FULLSCREEN again
    CHECK(WindowCalls(f).empty());
    f = ClickWritingTwice(game, 853, 507);  // WINDOWED
    CHECK(
        (WindowCalls(f) == Calls{"ToggleFullscreen", "SetWindowSize 1366 768", "SetWindowPosition 277 156"}));
    CHECK(!settingsFullscreenEnabled);
    CHECK(ReadFile("settings.json") ==
          "{\n  \"resolutionIndex\": 1,\n  \"fullscreen\": false,\n  \"targetFps\": 30,\n  \"showFps\": "
          "true\n}\n");
    game.MouseTo(5, 760);
    game.Step();
}

void CheckSettingsPage(script::Driver& game) {
    // SETTINGS: the pause screen is still drawn in the frame of the press; the page writes at the release.
    Click(game, 640, 340);
    script::Frame f = game.Step();
    CHECK(Text(f, "PAUSED") != nullptr && f.Count("SaveFileText") == 0);
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    f = game.Step();
    CHECK(Text(f, "RESOLUTION") != nullptr);
    CHECK(f.WithText("SaveFileText", "settings.json").size() == 1);

    game.MouseTo(5, 700);
    f = game.Step();
    CHECK(f.Count("SaveFileText") == 0);
    const script::Call* clear = f.First("ClearBackground");
    CHECK(clear != nullptr && Same(clear->color, Color{20, 20, 30, 255}));
    struct TextRow {
        const char* text;
        float y;
    };
    struct PageText {
        const char* text;
        float y, size;
    };
    // Texts centred on x = 640 - 60; controls on 640.
    for (PageText t :
         {PageText{"SETTINGS", 39, 40}, PageText{"RESOLUTION", 109, 20}, PageText{"WINDOW MODE", 273, 20},
          PageText{"TARGET FPS: 120", 379, 20},
          PageText{"Current: 1920x1080  |  Windowed  |  120 FPS  |  FPS counter OFF", 529, 16}}) {
        const script::Call* text = Text(f, t.text);
        CHECK(text != nullptr && TextPosition(*text).y == t.y && TextSize(*text) == t.size &&
              TextPosition(*text).x == 580 - WidthOf(t.text, t.size) / 2);
    }
    // Button labels: size 18, centred in the button both ways; grey unless selected.
    struct Label {
        const char* text;
        Rectangle button;
        Color colour;
    };
    for (Label l :
         {Label{"1366x768", {540, 141, 200, 44}, {150, 150, 150, 255}},
          Label{"1920x1080", {433, 199, 200, 44}, WHITE_C}, Label{"WINDOWED", {433, 305, 200, 44}, WHITE_C},
          Label{"SHOW FPS: OFF", {540, 455, 200, 44}, {150, 150, 150, 255}},
          Label{"BACK", {540, 575, 200, 46}, {150, 150, 150, 255}}}) {
        const script::Call* label = Text(f, l.text);
        Vector2 size = MeasureTextEx(pageFont, l.text, 18, 2);
        CHECK(label != nullptr && TextSize(*label) == 18 && Same(label->color, l.colour) &&
              TextPosition(*label).x == l.button.x + (l.button.width - size.x) / 2 &&
              TextPosition(*label).y == l.button.y + (l.button.height - size.y) / 2);
    }
    for (float x : {326.0f, 540.0f, 754.0f})
        CHECK(RectCall(f, "DrawRectangleRec", {x, 141, 200, 44}) != nullptr);
    for (float x : {433.0f, 647.0f}) {
        CHECK(RectCall(f, "DrawRectangleRec", {x, 199, 200, 44}) != nullptr);
        CHECK(RectCall(f, "DrawRectangleRec", {x, 305, 200, 44}) != nullptr);
    }
    const script::Call* track = RectCall(f, "DrawRectangleRec", {433, 409, 414, 26});
    CHECK(track != nullptr && Same(track->color, Color{10, 10, 10, 110}));
    CHECK(RectCall(f, "DrawRectangleRec", {540, 455, 200, 44}) != nullptr);
    CHECK(RectCall(f, "DrawRectangleRec", {540, 575, 200, 46}) != nullptr);
    // The selected resolution (1920x1080) and WINDOWED are outlined white; the others grey.
    const script::Call* chosen = RectCall(f, "DrawRectangleLinesEx", {433, 199, 200, 44});
    CHECK(chosen != nullptr && Same(chosen->color, WHITE_C) && chosen->args[4] == 1.5f);
    const script::Call* plain = RectCall(f, "DrawRectangleLinesEx", {647, 199, 200, 44});
    CHECK(plain != nullptr && Same(plain->color, IDLE_OUTLINE));
    const script::Call* chosenFill = RectCall(f, "DrawRectangleRec", {433, 199, 200, 44});
    CHECK(chosenFill != nullptr && Same(chosenFill->color, Color{10, 10, 10, 110}));
    // Hovered: the lighter fill, a white outline and a white label.
    game.MouseTo(700, 160);
    f = game.Step();
    const script::Call* hoveredFill = RectCall(f, "DrawRectangleRec", {540, 141, 200, 44});
    CHECK(hoveredFill != nullptr && Same(hoveredFill->color, Color{30, 30, 30, 130}));
    const script::Call* hoveredOutline = RectCall(f, "DrawRectangleLinesEx", {540, 141, 200, 44});
    CHECK(hoveredOutline != nullptr && Same(hoveredOutline->color, WHITE_C));
    CHECK(Text(f, "1366x768") != nullptr && Same(Text(f, "1366x768")->color, WHITE_C));
    game.MouseTo(5, 700);
    game.Step();

    // The core's slider: a press at the track's middle gives 135; moving left of the track gives 30.
    Click(game, 640, 420);
    f = game.Step();
    CHECK(f.Last("SetTargetFPS") != nullptr && f.Last("SetTargetFPS")->args[0] == 135);
    CHECK(f.Count("SaveFileText") == 0);
    game.MouseTo(100, 600);
    f = game.Step();
    CHECK(f.Last("SetTargetFPS") != nullptr && f.Last("SetTargetFPS")->args[0] == 30);
    CHECK(Text(f, "TARGET FPS: 135") != nullptr);  // the label lags a frame
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    f = game.Step();
    CHECK(f.Count("SaveFileText") == 1 && !f.Has("SetTargetFPS"));
    CHECK(settingsTargetFps == 30);

    // 1280x720: applied with the core copy's window mode and written at press and release.
    Click(game, 400, 160);
    f = game.Step();
    const script::Call* size = f.First("SetWindowSize");
    CHECK(size != nullptr && size->args[0] == 1280 && size->args[1] == 720);
    const script::Call* position = f.First("SetWindowPosition");
    CHECK(position != nullptr && position->args[0] == 320 && position->args[1] == 180);
    CHECK(f.Count("SaveFileText") == 1);
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    f = game.Step();
    CHECK(f.Count("SaveFileText") == 1);

    // SHOW FPS: twice written, label flips, and the file holds the core copy.
    Click(game, 640, 470);
    f = game.Step();
    CHECK(f.Count("SaveFileText") == 1 && Text(f, "SHOW FPS: OFF") != nullptr);
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    f = game.Step();
    CHECK(f.Count("SaveFileText") == 1 && Text(f, "SHOW FPS: ON") != nullptr);
    CHECK(ReadFile("settings.json") ==
          "{\n  \"resolutionIndex\": 0,\n  \"fullscreen\": false,\n  \"targetFps\": 30,\n  \"showFps\": "
          "true\n}\n");

    CheckWindowModes(game);

    // BACK (at 1366 x 768 now): written at the press; the pause screen follows, and its release writes
    // nothing.
    Click(game, 683, 620);
    f = game.Step();
    CHECK(f.Count("SaveFileText") == 1 && Text(f, "RESOLUTION") != nullptr);
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    f = game.Step();
    CHECK(Text(f, "PAUSED") != nullptr && f.Count("SaveFileText") == 0);
    CHECK(gameState == STATE_PAUSED);
}

}  // namespace

// A window under 682 high: the block starts at 20. Without the font: texts at
// cx uncentred, their heights out of the block (466 high), labels centred by
// the default font's width and a height of 18.
void CheckPageLimits(script::Driver& game) {
    wantHeight = 600;
    game.MouseTo(5, 590);
    game.Steps(2);
    Click(game, 640, 280);  // SETTINGS: the pause buttons start at 600 / 2 - 100
    game.Step();
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    script::Frame f = game.Steps(2).back();
    const script::Call* title = Text(f, "SETTINGS");
    CHECK(title != nullptr && TextPosition(*title).y == 20);
    CHECK(RectCall(f, "DrawRectangleRec", {326, 20 + 102, 200, 44}) != nullptr);
    CHECK(RectCall(f, "DrawRectangleRec", {540, 556, 200, 46}) != nullptr);

    withFont = false;
    game.Step();
    f = game.Step();
    struct PageText {
        const char* text;
        float y;
    };
    for (PageText t : {PageText{"SETTINGS", 37}, PageText{"RESOLUTION", 67}, PageText{"WINDOW MODE", 211},
                       PageText{"TARGET FPS: 30", 297},
                       PageText{"Current: 1366x768  |  Windowed  |  30 FPS  |  FPS counter ON", 427}}) {
        const script::Call* text = Text(f, t.text);
        CHECK(text != nullptr && TextPosition(*text).x == 580 && TextPosition(*text).y == t.y);
    }
    CHECK(RectCall(f, "DrawRectangleRec", {326, 79, 200, 44}) != nullptr);
    CHECK(RectCall(f, "DrawRectangleRec", {433, 307, 414, 26}) != nullptr);
    CHECK(RectCall(f, "DrawRectangleRec", {540, 457, 200, 46}) != nullptr);
    const script::Call* back = Text(f, "BACK");
    CHECK(back != nullptr && TextPosition(*back).x == 540 + (200 - MeasureText("BACK", 18)) / 2.0f &&
          TextPosition(*back).y == 457 + (46 - 18) / 2.0f);
}

SCENARIO("pause screen and pause settings page at 1280 x 720") {
    CheckPauseScreen(game);
    CheckSettingsPage(game);
    CheckPageLimits(game);
    game.RequestClose();
    game.Step();
    CHECK(game.Ended());
}

int main() {
    EnterFreshFolder({});
    InitWindow(1280, 720, "pause");
    pageFont = LoadFont(TEST_FONT);
    missingFont = LoadFont("no-such-font.ttf");
    LoadShadowResources();  // the pause frame draws the (empty) level scene under its veil
    gameState = STATE_PAUSED;
    while (!WindowShouldClose()) {
        if (wantHeight != 0 && GetScreenHeight() != wantHeight) SetWindowSize(1280, wantHeight);
        font = withFont ? pageFont : missingFont;
        int width = GetScreenWidth();
        int height = GetScreenHeight();
        if (gameState == STATE_PAUSED) {
            RunPauseFrame(width, height);
        } else if (gameState == STATE_PAUSE_SETTINGS) {
            RunPauseSettingsFrame(width, height);
        } else {
            break;  // left the pause screens: the scenario's next checks fail
        }
    }
    UnloadShadowResources();
    UnloadFont(pageFont);
    UnloadFont(missingFont);
    CloseWindow();
    return 0;
}
