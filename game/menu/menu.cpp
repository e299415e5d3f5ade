#include "menu/menu.h"

#include <cstring>
#include <string>

#include "menu/map_list.h"
#include "menu/menu_settings.h"
#include "menu/screens.h"
#include "menu/widgets.h"
#include "shared/asset_paths.h"

int currentScreen = SCREEN_MAIN;
const char* const MENU_BACK_LABEL = "BACK";

Texture2D bgTexture = {};
bool bgLoaded = false;
Sound clickSound = {};
bool soundLoaded = false;

static bool bgTried = false;
static bool soundTried = false;
static bool menuSettingsLoaded = false;

namespace {

constexpr Color WHITE_COLOUR = {255, 255, 255, 255};
constexpr float TEXT_SPACING = 2.0f;

// Each button has a label object of its own: buttons are told apart by its address.
constexpr const char* PLAY_LABEL = "PLAY";
constexpr const char* SETTINGS_LABEL = "SETTINGS";
constexpr const char* EXIT_LABEL = "EXIT";

constexpr float MAIN_BUTTON_WIDTH = 220.0f;
constexpr float MAIN_BUTTON_HEIGHT = 50.0f;
constexpr float MAIN_BUTTON_GAP = 20.0f;
constexpr float MAIN_ROW_WIDTH = 3 * MAIN_BUTTON_WIDTH + 2 * MAIN_BUTTON_GAP;
constexpr float HOVER_GROWTH_X = 14.0f;
constexpr float HOVER_GROWTH_Y = 7.0f;

// Draws a text of the given measured size centred on the window's vertical
// centre line at height y.
void DrawMeasuredTextCentred(Font font, const char* text, Vector2 size, int screenWidth, float y,
                             float fontSize, Color colour) {
    DrawTextEx(font, text, Vector2{static_cast<float>(screenWidth) / 2.0f - size.x / 2.0f, y}, fontSize,
               TEXT_SPACING, colour);
}

// Draws a text centred on the window's vertical centre line at height y; returns its size.
Vector2 DrawCentredText(Font font, const char* text, int screenWidth, float y, float fontSize, Color colour) {
    Vector2 size = MeasureTextSafe(font, text, fontSize, TEXT_SPACING);
    DrawMeasuredTextCentred(font, text, size, screenWidth, y, fontSize, colour);
    return size;
}

constexpr float NOTICE_FONT_SIZE = 20.0f;

// The new-map notice's size, measured once per rescan: the text can be long.
Vector2 noticeSize = {};
unsigned int noticeMeasuredAtRescan = 0;

Vector2 NewMapsNoticeSize(Font font) {
    if (noticeMeasuredAtRescan != mapRescanCount) {
        noticeMeasuredAtRescan = mapRescanCount;
        noticeSize = MeasureTextSafe(font, newMapsNotice.c_str(), NOTICE_FONT_SIZE, TEXT_SPACING);
    }
    return noticeSize;
}

void EnsureAssetsLoaded(void) {
    if (!bgTried) {
        bgTried = true;  // a missing picture is not tried again
        Image image = LoadImage(GUI_ASSET("bc.png"));
        if (image.data != nullptr) {
            bgTexture = LoadTextureFromImage(image);
            SetTextureFilter(bgTexture, TEXTURE_FILTER_BILINEAR);
            UnloadImage(image);
            bgLoaded = true;
        }
    }
    if (!soundTried) {
        soundTried = true;  // no device on the first frame means silence for the run
        if (IsAudioDeviceReady()) {
            clickSound = LoadSound(SOUND_ASSET("click.wav"));
            soundLoaded = clickSound.frameCount != 0;
        }
    }
    if (!menuSettingsLoaded) {
        menuSettingsLoaded = true;
        LoadMenuSettingsFromFile();
        SetTargetFPS(targetFps);  // window size and mode stay as the core applied them
    }
    InitialSilentMapsScan();
}

int DrawMainScreen(Font font) {
    int result = MENU_RESULT_NONE;
    int sw = GetScreenWidth();
    int sh = GetScreenHeight();

    Vector2 title = MeasureTextSafe(font, "QUORLEN", 65.0f, TEXT_SPACING);
    float titleX = static_cast<float>(sw) / 2.0f - title.x / 2.0f;
    DrawTextEx(font, "QUORLEN", Vector2{titleX, 100.0f}, 65.0f, TEXT_SPACING, WHITE_COLOUR);
    DrawRectangleRec(Rectangle{titleX, 100.0f + title.y + 8.0f, title.x, 3.0f}, WHITE_COLOUR);

    float x0 = (static_cast<float>(sw) - MAIN_ROW_WIDTH) / 2.0f;
    float y = static_cast<float>(sh) - MAIN_BUTTON_HEIGHT - 40.0f;
    const Rectangle base[3] = {
        {x0, y, MAIN_BUTTON_WIDTH, MAIN_BUTTON_HEIGHT},
        {x0 + (MAIN_BUTTON_WIDTH + MAIN_BUTTON_GAP), y, MAIN_BUTTON_WIDTH, MAIN_BUTTON_HEIGHT},
        {x0 + 2 * (MAIN_BUTTON_WIDTH + MAIN_BUTTON_GAP), y, MAIN_BUTTON_WIDTH, MAIN_BUTTON_HEIGHT},
    };

    // Only the drawing grows: the base rectangle alone reacts to the pointer.
    Vector2 pointer = GetMousePosition();
    Rectangle drawn[3];
    bool hovered[3];
    for (int i = 0; i < 3; ++i) {
        hovered[i] = CheckCollisionPointRec(pointer, base[i]);
        drawn[i] = hovered[i]
                       ? Rectangle{base[i].x - HOVER_GROWTH_X, base[i].y - HOVER_GROWTH_Y,
                                   base[i].width + 2 * HOVER_GROWTH_X, base[i].height + 2 * HOVER_GROWTH_Y}
                       : base[i];
    }
    if (hovered[2]) DrawRectangle(0, 0, sw, sh, Color{255, 0, 0, 60});

    if (DrawMenuButton(drawn[0], font, PLAY_LABEL, false)) {
        ScanMapsFolder();
        currentScreen = SCREEN_MAP_SELECT;
    }
    if (DrawMenuButton(drawn[1], font, SETTINGS_LABEL, false)) currentScreen = SCREEN_SETTINGS;
    if (DrawMenuButton(drawn[2], font, EXIT_LABEL, false)) result = MENU_RESULT_EXIT;

    DrawTextEx(font, "v0.1", Vector2{20.0f, 20.0f}, 16.0f, TEXT_SPACING, Color{150, 150, 150, 255});
    return result;
}

int DrawMapSelectScreen(Font font) {
    int result = MENU_RESULT_NONE;
    int sw = GetScreenWidth();
    int sh = GetScreenHeight();
    DrawRectangle(0, 0, sw, sh, Color{0, 0, 0, 165});

    float y = 30.0f;
    if (!newMapsNotice.empty()) {
        const Vector2 size = NewMapsNoticeSize(font);
        DrawMeasuredTextCentred(font, newMapsNotice.c_str(), size, sw, y, NOTICE_FONT_SIZE,
                                Color{120, 220, 120, 255});
        y += size.y + 20.0f;
    }
    y += DrawCentredText(font, "SELECT MAP", sw, y, 40.0f, WHITE_COLOUR).y + 40.0f;

    if (mapFileListLoaded && mapFileList.count != 0) {
        for (size_t i = 0; i < mapFileList.count && i < mapDisplayNames.size(); ++i) {
            Rectangle bounds = {static_cast<float>(sw) / 2.0f - 160.0f, y, 320.0f, 50.0f};
            bool selected = strcmp(mapFileList.paths[i], selectedMapPath) == 0;
            // The rest of the list is still drawn and evaluated in the frame of a click.
            if (DrawMenuButton(bounds, font, mapDisplayNames[i].c_str(), selected)) {
                SelectMapPath(mapFileList.paths[i]);
                result = MENU_RESULT_START_MAP;
            }
            y += 50.0f + 16.0f;
        }
    } else {
        y += DrawCentredText(font, "Ve slozce Models/maps nejsou zadne mapy (.obj)", sw, y, 18.0f,
                             Color{200, 120, 120, 255})
                 .y +
             30.0f;
    }
    y += 20.0f;

    if (DrawMenuButton(Rectangle{static_cast<float>(sw) / 2.0f - 100.0f, y, 200.0f, 46.0f}, font,
                       MENU_BACK_LABEL, false)) {
        currentScreen = SCREEN_MAIN;
    }
    return result;
}

}  // namespace

int UpdateAndDrawMenu(Font font, bool /*firstVisit: accepted, not used*/) {
    int result = MENU_RESULT_NONE;
    EnsureAssetsLoaded();
    BeginDrawing();
    ClearBackground(Color{0, 0, 0, 255});
    DrawMenuBackground(GetScreenWidth(), GetScreenHeight());
    switch (currentScreen) {
        case SCREEN_MAIN:
            result = DrawMainScreen(font);
            break;
        case SCREEN_MAP_SELECT:
            result = DrawMapSelectScreen(font);
            break;
        default:
            DrawSettingsScreen(font);
            break;
    }
    EndDrawing();
    return result;
}
