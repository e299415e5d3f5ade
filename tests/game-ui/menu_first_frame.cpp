// The menu's first frame in a 1920 x 1080 window: it reads settings.json once
// and applies only the frame-rate target; it tries the background picture and
// the hover sound once, so a picture that appears later and an audio device
// that opens after the first frame change nothing for the rest of the run.
#include <atomic>
#include <fstream>
#include <string>

#include "frame_support.h"
#include "menu/menu.h"

using namespace frames;

namespace {

std::atomic<bool> openAudio{false};

const char* const FILE_SETTINGS =
    "{\n  \"resolutionIndex\": 0,\n  \"fullscreen\": true,\n  \"targetFps\": 75,\n  \"showFps\": true\n}\n";
const char* const LATER_SETTINGS =
    "{\n  \"resolutionIndex\": 2,\n  \"fullscreen\": false,\n  \"targetFps\": 50,\n  \"showFps\": false\n}\n";

int LogLinesAbout(const script::Frame& f, const std::string& part) {
    int count = 0;
    for (const script::Call* line : f.All("TraceLog")) count += line->text.find(part) != std::string::npos;
    return count;
}

bool ChangesTheWindow(const script::Frame& f) {
    return f.Has("SetWindowSize") || f.Has("SetWindowPosition") || f.Has("ToggleFullscreen");
}

}  // namespace

SCENARIO("the menu's first frame reads the settings and tries its assets once") {
    game.MouseTo(5, 1075);
    script::Frame first = game.Step();
    // The frame-rate target of the file, and nothing else applied.
    const script::Call* target = first.Last("SetTargetFPS");
    CHECK(target != nullptr && target->args[0] == 75);
    CHECK(!ChangesTheWindow(first));
    CHECK(LogLinesAbout(first, "settings.json") == 1);
    // The missing picture was tried; no device was open, so the sound was not.
    CHECK(LogLinesAbout(first, "bc.png") >= 1);
    CHECK(!first.Has("LoadSound") && !first.Has("DrawTextureEx"));

    // Later: a new settings file, the picture in place, the audio device open.
    std::ofstream("settings.json") << LATER_SETTINGS;
    Image picture = GenImageColor(64, 32, Color{40, 60, 90, 255});
    ExportImage(picture, "Gui/bc.png");
    UnloadImage(picture);
    openAudio = true;
    game.Step();
    int sounds = 0;
    for (const script::Frame& f : game.Steps(5)) {
        CHECK(!f.Has("SetTargetFPS") && !ChangesTheWindow(f));
        CHECK(LogLinesAbout(f, "settings.json") == 0 && LogLinesAbout(f, "bc.png") == 0);
        CHECK(!f.Has("LoadSound") && !f.Has("DrawTextureEx"));
    }
    // Entering buttons stays silent.
    game.MouseTo(700, 1015);
    sounds += game.Step().Count("PlaySound");
    game.MouseTo(960, 1015);
    sounds += game.Step().Count("PlaySound");
    CHECK(sounds == 0);

    // The settings screen shows what the first frame read.
    Click(game, 960, 1015);
    game.Step();
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    game.MouseTo(5, 1075);
    script::Frame settings = game.Steps(2).back();
    CHECK(Text(settings, "Current: 1280x720  |  Fullscreen  |  75 FPS  |  FPS counter ON") != nullptr);
}

int main() {
    EnterFreshFolder({.maps = {}, .backgroundWidth = 0, .backgroundHeight = 0, .clickSound = true});
    std::ofstream("settings.json") << FILE_SETTINGS;
    InitWindow(1920, 1080, "first frame");
    Font font = LoadFont(TEST_FONT);
    while (!WindowShouldClose()) {
        if (openAudio && !IsAudioDeviceReady()) InitAudioDevice();
        UpdateAndDrawMenu(font, true);
    }
    UnloadFont(font);
    if (IsAudioDeviceReady()) CloseAudioDevice();
    CloseWindow();
    return 0;
}
