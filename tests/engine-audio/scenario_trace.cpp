// Audio calls reach the trace with the file name of the object they act on,
// also for an object whose load failed.
#include <string>

#include "engine_script.h"

namespace {

bool Once(const script::Frame& frame, const char* call, const char* file) {
    return frame.WithText(call, file).size() == 1;
}

script::Frame Tap(script::Driver& game, int key) {
    game.Press(key);
    script::Frame frame = game.Step();
    game.Release(key);
    return frame;
}

}  // namespace

SCENARIO("audio calls are recorded with their file names") {
    script::Frame start = game.Step();
    CHECK(start.Has("InitAudioDevice"));
    CHECK(Once(start, "LoadMusicStream", "city.wav"));
    CHECK(Once(start, "LoadMusicStream", "missing/music.wav"));
    CHECK(Once(start, "LoadSound", "damage.wav"));
    CHECK(Once(start, "PlayMusicStream", "music.wav"));
    CHECK(Once(start, "UpdateMusicStream", "music.wav"));
    CHECK(Once(start, "UpdateMusicStream", "city.wav"));
    auto volume = start.WithText("SetMusicVolume", "city.wav");
    CHECK(volume.size() == 1 && volume[0]->args == std::vector<float>{0.5f});
    volume = start.WithText("SetMusicVolume", "music.wav");
    CHECK(volume.size() == 1 && volume[0]->args == std::vector<float>{0.4f});
    volume = start.WithText("SetSoundVolume", "damage.wav");
    CHECK(volume.size() == 1 && volume[0]->args == std::vector<float>{0.7f});

    CHECK(Once(Tap(game, KEY_C), "PlayMusicStream", "city.wav"));
    script::Frame paused = Tap(game, KEY_P);
    CHECK(Once(paused, "PlayMusicStream", "pause.wav"));
    CHECK(Once(paused, "PauseMusicStream", "city.wav"));
    script::Frame resumed = Tap(game, KEY_R);
    CHECK(Once(resumed, "StopMusicStream", "pause.wav"));
    CHECK(Once(resumed, "ResumeMusicStream", "city.wav"));
    CHECK(Once(Tap(game, KEY_S), "PlaySound", "damage.wav"));
    CHECK(Once(Tap(game, KEY_X), "StopSound", "damage.wav"));

    game.RequestClose();
    script::Frame shutDown = game.Step();
    CHECK(game.Ended());
    CHECK(Once(shutDown, "StopMusicStream", "music.wav"));
    CHECK(Once(shutDown, "UnloadMusicStream", "music.wav"));
    CHECK(Once(shutDown, "UnloadMusicStream", "city.wav"));
    CHECK(Once(shutDown, "UnloadMusicStream", "pause.wav"));
    CHECK(Once(shutDown, "UnloadSound", "damage.wav"));
    CHECK(shutDown.Has("CloseAudioDevice"));
}
