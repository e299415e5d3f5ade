// Music streams through the public API, fed from real files, with the test
// pulling frames from the mixer in place of a device.
#include <gtest/gtest.h>

#include "audio_mixer.h"
#include "raylib.h"
#include "scratch_folder.h"
#include "wav_fixture.h"

namespace {

constexpr unsigned RATE = 44100;

float Value(unsigned frame) {
    return float(frame % 997 + 1) / 2048.0f;
}

class MusicStream : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(IsAudioDeviceReady());
        engine::mixer::SetOutputRate(RATE);
        engine::mixer::SetMasterVolume(1.0f);
    }
    void TearDown() override {
        if (music.frameCount) UnloadMusicStream(music);
    }
    void Open(unsigned frames) {
        wav_fixture::Spec spec;
        spec.tag = 3;
        spec.bits = 32;
        spec.rate = RATE;
        spec.frames = frames;
        spec.sample = [](unsigned f, unsigned) { return Value(f); };
        std::string path = (support::ProcessScratchFolder("engine-audio") / "").string() + "music_" +
                           std::to_string(frames) + ".wav";
        wav_fixture::WriteFile(path, wav_fixture::Build(spec));
        music = LoadMusicStream(path.c_str());
        ASSERT_EQ(music.frameCount, frames);
    }
    // Pulls `frames` frames, refilling before every block when asked to.
    std::vector<float> Listen(unsigned frames, bool refill = true) {
        std::vector<float> heard, block(2 * 256);
        while (heard.size() < frames) {
            unsigned count = std::min(256u, unsigned(frames - heard.size()));
            if (refill) UpdateMusicStream(music);
            engine::mixer::Mix(block.data(), count);
            for (unsigned i = 0; i < count; ++i) heard.push_back(block[2 * i]);
        }
        return heard;
    }
    Music music{};
};

// Frames heard from `from` on, which should be the file's frames `first`, `first`+1, ...
void ExpectFileFrames(const std::vector<float>& heard, std::size_t from, std::size_t count, unsigned first) {
    for (std::size_t i = 0; i < count; ++i)
        ASSERT_NEAR(heard[from + i], Value(first + unsigned(i)), 1e-6) << "frame " << from + i;
}

TEST_F(MusicStream, ALoopingStreamWrapsToItsStart) {
    Open(1000);
    PlayMusicStream(music);
    std::vector<float> heard = Listen(2500);
    ExpectFileFrames(heard, 0, 1000, 0);
    ExpectFileFrames(heard, 1000, 1000, 0);
    ExpectFileFrames(heard, 2000, 500, 0);
    EXPECT_TRUE(IsMusicStreamPlaying(music));
    EXPECT_LT(GetMusicTimePlayed(music), GetMusicTimeLength(music));
}

TEST_F(MusicStream, ANonLoopingStreamStopsAtItsEndAndPlaysAgainFromTheStart) {
    Open(1000);
    music.looping = false;
    PlayMusicStream(music);
    std::vector<float> heard = Listen(1500);
    ExpectFileFrames(heard, 0, 1000, 0);
    for (std::size_t i = 1000; i < heard.size(); ++i) ASSERT_EQ(heard[i], 0.0f) << i;
    EXPECT_FALSE(IsMusicStreamPlaying(music));
    PlayMusicStream(music);
    ExpectFileFrames(Listen(100), 0, 100, 0);
}

TEST_F(MusicStream, AStreamNotRefilledFallsSilentAndPicksUpWhenRefilled) {
    Open(40000);
    PlayMusicStream(music);
    std::vector<float> fed = Listen(512);
    std::vector<float> starved = Listen(20000, false);
    std::size_t heard = 0;
    while (heard < starved.size() && starved[heard] != 0.0f) ++heard;
    ASSERT_LT(heard, starved.size());                                                  // it fell silent...
    for (std::size_t i = heard; i < starved.size(); ++i) ASSERT_EQ(starved[i], 0.0f);  // ...and stayed so
    EXPECT_TRUE(IsMusicStreamPlaying(music));
    ExpectFileFrames(starved, 0, heard, 512);
    // Refilled, it goes on with the next frame of the file.
    ExpectFileFrames(Listen(300), 0, 300, unsigned(512 + heard));
}

TEST_F(MusicStream, PauseIsSilentResumeGoesOnAndStopRewinds) {
    Open(40000);
    SetMusicVolume(music, 0.5f);
    PlayMusicStream(music);
    Listen(1000);
    PauseMusicStream(music);
    EXPECT_FALSE(IsMusicStreamPlaying(music));
    for (float x : Listen(2000)) ASSERT_EQ(x, 0.0f);
    ResumeMusicStream(music);
    EXPECT_TRUE(IsMusicStreamPlaying(music));
    std::vector<float> resumed = Listen(10);
    for (unsigned i = 0; i < 10; ++i) EXPECT_NEAR(resumed[i], 0.5f * Value(1000 + i), 1e-6);
    EXPECT_NEAR(GetMusicTimePlayed(music), 1010.0f / RATE, 2.0f / RATE);

    StopMusicStream(music);
    EXPECT_FALSE(IsMusicStreamPlaying(music));
    EXPECT_EQ(GetMusicTimePlayed(music), 0.0f);
    for (float x : Listen(500)) ASSERT_EQ(x, 0.0f);  // refilling a stopped stream does not start it
    PlayMusicStream(music);
    std::vector<float> again = Listen(10);
    for (unsigned i = 0; i < 10; ++i) EXPECT_NEAR(again[i], 0.5f * Value(i), 1e-6);
}

}  // namespace
