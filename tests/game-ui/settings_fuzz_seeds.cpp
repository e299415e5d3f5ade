// Seed corpus of the settings reader's fuzz target: files as the game writes
// them, and as a person might edit them.
#include <string>

#include "fuzz_seeds.h"
#include "shared/settings_file.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const ResolutionOption table[2] = {{1280, 720, "1280x720"}, {1920, 1080, "1920x1080"}};
    struct Values {
        int index;
        bool fullscreen;
        int fps;
        bool showFps;
    };
    const Values written[] = {{1, false, 120, false}, {0, true, 30, true}, {1, true, 240, false}};
    int n = 0;
    for (Values v : written) {
        SettingsCopy copy = {&v.index, &v.fullscreen, &v.fps, &v.showFps, table, 2, "unused.json"};
        char text[SETTINGS_TEXT_CAPACITY];
        FormatSettingsText(copy, text);
        WriteSeed(argv[1], "written" + std::to_string(n++) + ".json", std::string(text));
    }
    WriteSeed(argv[1], "edited.json",
              "{\"targetFps\":60,\"showFps\" : true,\n\t\"resolutionIndex\":  4, \"fullscreen\": false}");
    return 0;
}
