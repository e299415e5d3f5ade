// A small game for the trace scenario: the core's music and sound calls, on
// keys, with one music file that is missing (as "music.wav" may be).
#include "raylib.h"
#include "scratch_folder.h"
#include "wav_fixture.h"

namespace {

std::string Tone(const char* name) {
    wav_fixture::Spec spec;
    spec.frames = 4410;
    return wav_fixture::WriteFile(name, wav_fixture::Build(spec));
}

}  // namespace

int main() {
    // The tones are written into, and loaded by name from, a scratch folder.
    // Entered here, after the scenario registered its exit summary, so that it
    // is removed first, also when failed checks end the run with _exit.
    support::EnterScratchFolderForProcess("engine-audio-trace");
    std::string city = Tone("city.wav"), pause = Tone("pause.wav"), damage = Tone("damage.wav");
    InitWindow(320, 240, "audio trace");
    InitAudioDevice();
    Music menuMusic = LoadMusicStream("missing/music.wav");
    SetMusicVolume(menuMusic, 0.4f);
    PlayMusicStream(menuMusic);
    Music cityMusic = LoadMusicStream(city.c_str());
    SetMusicVolume(cityMusic, 0.5f);
    Music pauseMusic = LoadMusicStream(pause.c_str());
    Sound damageSound = LoadSound(damage.c_str());
    SetSoundVolume(damageSound, 0.7f);
    while (!WindowShouldClose()) {
        UpdateMusicStream(menuMusic);
        if (IsKeyPressed(KEY_C)) PlayMusicStream(cityMusic);
        if (IsKeyPressed(KEY_P)) {
            PlayMusicStream(pauseMusic);
            PauseMusicStream(cityMusic);
        }
        if (IsKeyPressed(KEY_R)) {
            StopMusicStream(pauseMusic);
            ResumeMusicStream(cityMusic);
        }
        if (IsKeyPressed(KEY_S)) PlaySound(damageSound);
        if (IsKeyPressed(KEY_X)) StopSound(damageSound);
        UpdateMusicStream(cityMusic);
        BeginDrawing();
        EndDrawing();
    }
    StopMusicStream(menuMusic);
    UnloadMusicStream(menuMusic);
    UnloadMusicStream(cityMusic);
    UnloadMusicStream(pauseMusic);
    UnloadSound(damageSound);
    CloseAudioDevice();
    CloseWindow();
    return 0;
}
