// The real output through OpenAL Soft. CTest runs each suite under its own
// configuration: the null backend, no backend at all, and the wave-file
// backend, whose recording is then read back and checked.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "raylib.h"
#include "scratch_folder.h"
#include "wav.h"
#include "wav_fixture.h"

namespace {

std::string Tone(const std::string& name, float seconds, float frequency, unsigned rate = 22050) {
    wav_fixture::Spec spec;
    spec.rate = rate;
    spec.frames = unsigned(seconds * rate);
    spec.sample = [=](unsigned f, unsigned) {
        return 0.5f * float(std::sin(2.0 * M_PI * frequency * f / rate));
    };
    return wav_fixture::WriteFile((support::ProcessScratchFolder("engine-audio") / (name + ".wav")).string(),
                                  wav_fixture::Build(spec));
}

void Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Waits for something the device thread brings about. The limit only keeps a
// broken build from hanging; nothing here measures time.
bool Eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 4000; ++i) {
        if (done()) return true;
        Sleep(0.005);
    }
    return false;
}

// Refills the music every 5 ms for about `seconds`.
void Feed(Music music, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        UpdateMusicStream(music);
        Sleep(0.005);
    }
}

TEST(NullDevice, OpensAndPlaysWithoutASoundCard) {
    ::testing::internal::CaptureStdout();
    InitAudioDevice();
    std::string log = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(IsAudioDeviceReady());
    EXPECT_NE(log.find("INFO: AUDIO: Device initialized successfully"), std::string::npos) << log;

    Sound sound = LoadSound(Tone("short", 0.2f, 440).c_str());
    ASSERT_GT(sound.frameCount, 0u);
    PlaySound(sound);
    EXPECT_TRUE(IsSoundPlaying(sound));
    EXPECT_TRUE(Eventually([&] { return !IsSoundPlaying(sound); }));  // played through by the device

    Music music = LoadMusicStream(Tone("music", 0.5f, 330).c_str());
    ASSERT_GT(music.frameCount, 0u);
    PlayMusicStream(music);
    EXPECT_TRUE(Eventually([&] {
        UpdateMusicStream(music);
        return GetMusicTimePlayed(music) > 0.1f;
    }));

    // The main thread's calls racing the device thread's mixing.
    for (int i = 0; i < 2000; ++i) {
        PlaySound(sound);
        SetSoundVolume(sound, float(i % 10) / 10.0f);
        UpdateMusicStream(music);
        if (i % 3 == 0) PauseMusicStream(music);
        if (i % 3 == 1) ResumeMusicStream(music);
        if (i % 97 == 0) StopMusicStream(music), PlayMusicStream(music);
        SetMasterVolume(float(i % 4) / 4.0f);
    }
    UnloadMusicStream(music);
    UnloadSound(sound);

    ::testing::internal::CaptureStdout();
    CloseAudioDevice();
    log = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(IsAudioDeviceReady());
    EXPECT_NE(log.find("INFO: AUDIO: Device closed"), std::string::npos) << log;

    InitAudioDevice();  // and again
    EXPECT_TRUE(IsAudioDeviceReady());
    CloseAudioDevice();
}

// A program that ends without closing the device still exits cleanly.
TEST(NullDevice, ExitingWithTheDeviceOpenIsClean) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string tone = Tone("at_exit", 2.0f, 440);
    EXPECT_EXIT(
        {
            InitAudioDevice();
            Sound sound = LoadSound(tone.c_str());
            PlaySound(sound);
            Sleep(0.1);
            std::exit(IsAudioDeviceReady() && IsSoundPlaying(sound) ? 7 : 1);
        },
        ::testing::ExitedWithCode(7), "");
}

TEST(NoDevice, EveryCallIsHarmlessAndSilent) {
    ::testing::internal::CaptureStdout();
    InitAudioDevice();
    std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(IsAudioDeviceReady());
    EXPECT_NE(log.find("WARNING: AUDIO: Failed to initialize audio device"), std::string::npos) << log;

    // Loading works all the same: the game decides by the frame count.
    Sound sound = LoadSound(Tone("nodevice_sound", 0.2f, 440).c_str());
    Music music = LoadMusicStream(Tone("nodevice_music", 0.3f, 330).c_str());
    EXPECT_GT(sound.frameCount, 0u);
    EXPECT_GT(music.frameCount, 0u);

    SetMasterVolume(0.5f);
    PlaySound(sound);
    SetSoundVolume(sound, 0.3f);
    StopSound(sound);
    SetMusicVolume(music, 0.4f);
    PlayMusicStream(music);
    for (int i = 0; i < 10; ++i) UpdateMusicStream(music);
    PauseMusicStream(music);
    ResumeMusicStream(music);
    EXPECT_EQ(GetMusicTimePlayed(music), 0.0f);  // nothing pulls
    StopMusicStream(music);
    UnloadMusicStream(music);
    UnloadSound(sound);
    CloseAudioDevice();
    EXPECT_FALSE(IsAudioDeviceReady());
}

// Loud and quiet stretches of the recording, 50 ms at a time; stretches
// shorter than 200 ms (edges, a late buffer) are dropped and their
// neighbours merged.
std::string Shape(const std::vector<float>& left, unsigned rate) {
    const unsigned window = rate / 20;
    std::string runs;
    std::vector<unsigned> lengths;
    for (std::size_t start = 0; start + window <= left.size(); start += window) {
        double sum = 0;
        for (unsigned i = 0; i < window; ++i) sum += double(left[start + i]) * left[start + i];
        char level = std::sqrt(sum / window) > 0.05 ? 'L' : 'q';
        if (!runs.empty() && runs.back() == level) {
            ++lengths.back();
        } else {
            runs += level;
            lengths.push_back(1);
        }
    }
    std::string shape;
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (lengths[i] >= 4 && (shape.empty() || shape.back() != runs[i])) shape += runs[i];
    return shape;
}

// Points OpenAL Soft's wave-file backend at a recording in this run's scratch
// folder. OpenAL Soft reads its configuration on the first call into it, so
// this comes before any.
std::string RecordInScratchFolder() {
    const std::filesystem::path& folder = support::ProcessScratchFolder("engine-audio");
    std::string recording = (folder / "recording.wav").string();
    std::string configuration = (folder / "wave.conf").string();
    std::ofstream(configuration) << "drivers = wave\n[wave]\nfile = " << recording << "\n";
    setenv("ALSOFT_CONF", configuration.c_str(), 1);
    return recording;
}

TEST(WaveRecording, RefilledMusicIsHeardPausedOrStarvedItIsNot) {
    const std::string recording = RecordInScratchFolder();
    Music music = LoadMusicStream(Tone("recorded_music", 0.6f, 440).c_str());
    Sound sound = LoadSound(Tone("recorded_sound", 0.4f, 660, 48000).c_str());
    ASSERT_GT(music.frameCount, 0u);
    ASSERT_GT(sound.frameCount, 0u);

    InitAudioDevice();
    ASSERT_TRUE(IsAudioDeviceReady());
    PlayMusicStream(music);
    Feed(music, 1.0);  // heard, wrapping around its 0.6 s
    PauseMusicStream(music);
    Feed(music, 1.0);  // refilled but paused: silent
    ResumeMusicStream(music);
    Feed(music, 1.0);  // heard again
    EXPECT_TRUE(IsMusicStreamPlaying(music));
    Sleep(1.5);  // not refilled: runs dry and falls silent, while still playing
    EXPECT_TRUE(IsMusicStreamPlaying(music));
    StopMusicStream(music);
    PlaySound(sound);
    Sleep(1.0);
    CloseAudioDevice();
    UnloadSound(sound);
    UnloadMusicStream(music);

    std::FILE* file = std::fopen(recording.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    auto source = engine::wav::FileSource(file);
    engine::wav::Info info;
    std::string error;
    ASSERT_TRUE(engine::wav::Parse(source, &info, &error)) << error;
    ASSERT_EQ(info.channels, 2u);
    std::vector<float> frames(std::size_t(info.frameCount) * 2), left(info.frameCount);
    ASSERT_EQ(engine::wav::Decode(source, info, 0, info.frameCount, frames.data()), info.frameCount);
    std::fclose(file);
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = frames[2 * i];

    std::string shape = Shape(left, info.sampleRate);
    if (!shape.empty() && shape[0] == 'q') shape.erase(0, 1);  // the moment before the music starts
    // music, paused, music, starved, the sound, closing
    EXPECT_EQ(shape, "LqLqLq");
}

}  // namespace
