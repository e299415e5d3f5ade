// The mixer pulled frame by frame, without a device.
#include <gtest/gtest.h>

#include <cmath>

#include "audio_mixer.h"

namespace mixer = engine::mixer;

namespace {

std::vector<float> Ramp(unsigned frames, float step = 0.01f) {
    std::vector<float> samples(frames);
    for (unsigned i = 0; i < frames; ++i) samples[i] = (i + 1) * step;
    return samples;
}

class Mixer : public ::testing::Test {
  protected:
    void SetUp() override {
        mixer::SetOutputRate(44100);
        mixer::SetMasterVolume(1.0f);
    }
    void TearDown() override {
        for (rAudioBuffer* voice : made) mixer::Destroy(voice);
    }
    rAudioBuffer* Sound(std::vector<float> samples, unsigned channels = 1, unsigned rate = 44100) {
        made.push_back(mixer::CreateSound(std::move(samples), channels, rate));
        return made.back();
    }
    rAudioBuffer* Stream(std::uint32_t capacity, unsigned channels = 1, unsigned rate = 44100) {
        made.push_back(mixer::CreateStream(channels, rate, capacity));
        return made.back();
    }
    // Both channels, interleaved.
    static std::vector<float> Pull(unsigned frames) {
        std::vector<float> out(2 * frames, 123.0f);
        mixer::Mix(out.data(), frames);
        return out;
    }
    static std::vector<float> Left(unsigned frames) {
        std::vector<float> out = Pull(frames), left(frames);
        for (unsigned i = 0; i < frames; ++i) left[i] = out[2 * i];
        return left;
    }
    std::vector<rAudioBuffer*> made;
};

void ExpectFrames(const std::vector<float>& got, const std::vector<float>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-6) << "frame " << i;
}

TEST_F(Mixer, SilentUntilPlayedThenPlaysItsFramesOnceInBothChannels) {
    rAudioBuffer* sound = Sound({0.1f, 0.2f, 0.3f, 0.4f});
    ExpectFrames(Pull(2), {0, 0, 0, 0});
    mixer::Play(sound);
    EXPECT_TRUE(mixer::IsPlaying(sound));
    ExpectFrames(Pull(6), {0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f, 0, 0, 0, 0});
    EXPECT_FALSE(mixer::IsPlaying(sound));
}

TEST_F(Mixer, StereoKeepsItsChannelsApart) {
    rAudioBuffer* sound = Sound({0.1f, -0.2f, 0.3f, -0.4f}, 2);
    mixer::Play(sound);
    ExpectFrames(Pull(3), {0.1f, -0.2f, 0.3f, -0.4f, 0, 0});
}

TEST_F(Mixer, PauseHoldsThePlaceAndResumeGoesOnFromIt) {
    rAudioBuffer* sound = Sound(Ramp(100));
    mixer::Play(sound);
    Left(10);
    mixer::Pause(sound);
    EXPECT_FALSE(mixer::IsPlaying(sound));
    ExpectFrames(Left(5), {0, 0, 0, 0, 0});
    mixer::Resume(sound);
    EXPECT_TRUE(mixer::IsPlaying(sound));
    ExpectFrames(Left(3), {0.11f, 0.12f, 0.13f});
}

TEST_F(Mixer, StopRewindsAndPlayRestartsAPlayingSound) {
    rAudioBuffer* sound = Sound(Ramp(100));
    mixer::Play(sound);
    Left(10);
    mixer::Stop(sound);
    EXPECT_FALSE(mixer::IsPlaying(sound));
    ExpectFrames(Left(2), {0, 0});
    mixer::Play(sound);
    ExpectFrames(Left(2), {0.01f, 0.02f});
    mixer::Play(sound);  // while playing: from the start again
    ExpectFrames(Left(2), {0.01f, 0.02f});
}

TEST_F(Mixer, VolumesScaleAndAreClampedToZeroToOne) {
    struct Case {
        float voice, master, heard;
    } cases[] = {{1.0f, 1.0f, 0.8f}, {0.5f, 1.0f, 0.4f},  {1.0f, 0.25f, 0.2f}, {0.5f, 0.5f, 0.2f},
                 {2.0f, 1.0f, 0.8f}, {-1.0f, 1.0f, 0.0f}, {1.0f, NAN, 0.0f}};
    rAudioBuffer* sound = Sound(std::vector<float>(64, 0.8f));
    for (const Case& c : cases) {
        mixer::SetVolume(sound, c.voice);
        mixer::SetMasterVolume(c.master);
        mixer::Play(sound);
        EXPECT_NEAR(Left(1)[0], c.heard, 1e-6) << c.voice << " x " << c.master;
    }
}

TEST_F(Mixer, SoundsAddUpAndTheSumIsClamped) {
    struct Case {
        float first, second, heard;
    } cases[] = {{0.3f, 0.4f, 0.7f}, {0.9f, 0.8f, 1.0f}, {-0.9f, -0.8f, -1.0f}, {0.5f, -0.5f, 0.0f}};
    for (const Case& c : cases) {
        rAudioBuffer* a = Sound(std::vector<float>(4, c.first));
        rAudioBuffer* b = Sound(std::vector<float>(4, c.second));
        mixer::Play(a);
        mixer::Play(b);
        EXPECT_NEAR(Left(1)[0], c.heard, 1e-6) << c.first << " + " << c.second;
        mixer::Stop(a);
        mixer::Stop(b);
    }
}

// A stream gives what was written, in order; while its ring is empty it is
// silent but still playing, and it picks up where it was once refilled.
TEST_F(Mixer, AnUnrefilledStreamRunsDryAndPicksUpWhenRefilled) {
    rAudioBuffer* stream = Stream(8);
    std::vector<float> ramp = Ramp(12, 0.05f);
    mixer::Write(stream, ramp.data(), 8);
    EXPECT_EQ(mixer::FreeFrames(stream), 0u);
    mixer::Play(stream);
    // The last frame written is held as the next one's start: heard after the refill.
    ExpectFrames(Left(10), {0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.35f, 0, 0, 0});
    EXPECT_TRUE(mixer::IsPlaying(stream));
    mixer::Write(stream, ramp.data() + 8, 4);
    ExpectFrames(Left(6), {0.40f, 0.45f, 0.50f, 0.55f, 0, 0});
    EXPECT_TRUE(mixer::IsPlaying(stream));
}

TEST_F(Mixer, ARefilledStreamWrapsItsRingWithoutLosingAFrame) {
    rAudioBuffer* stream = Stream(5);
    std::vector<float> ramp = Ramp(400, 0.002f), heard;
    std::uint32_t fed = 0;
    mixer::Play(stream);
    while (heard.size() < 300) {
        std::uint32_t room = std::min(mixer::FreeFrames(stream), 400 - fed);
        mixer::Write(stream, ramp.data() + fed, room);
        fed += room;
        for (float x : Left(3)) heard.push_back(x);
    }
    ExpectFrames(heard, std::vector<float>(ramp.begin(), ramp.begin() + 300));
}

TEST_F(Mixer, AStreamAtTheEndOfItsDataStopsAndPlayGoesOnFromWhereItIs) {
    rAudioBuffer* stream = Stream(16);
    std::vector<float> ramp = Ramp(6);
    mixer::Write(stream, ramp.data(), 6);
    mixer::Play(stream);
    ExpectFrames(Left(3), {0.01f, 0.02f, 0.03f});
    mixer::Play(stream);  // already playing: no restart
    mixer::EndOfData(stream);
    ExpectFrames(Left(5), {0.04f, 0.05f, 0.06f, 0, 0});
    EXPECT_FALSE(mixer::IsPlaying(stream));
    EXPECT_EQ(mixer::FreeFrames(stream), 16u);  // it was rewound
}

struct RateCase {
    unsigned in, out;
};

void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.in << " Hz to " << c.out << " Hz";
}

class MixerResampling : public Mixer, public ::testing::WithParamInterface<RateCase> {};

// One second of a 441 Hz tone lasts one second at the device's rate and keeps
// its pitch: as many zero crossings as the source.
TEST_P(MixerResampling, KeepsLengthAndPitch) {
    const RateCase& rates = GetParam();
    mixer::SetOutputRate(rates.out);
    std::vector<float> tone(rates.in);
    for (unsigned i = 0; i < rates.in; ++i)
        tone[i] = 0.5f * std::sin(2.0 * M_PI * 441.0 * (i + 0.5) / rates.in);
    rAudioBuffer* sound = Sound(tone, 1, rates.in);
    mixer::Play(sound);
    std::vector<float> heard;
    while (mixer::IsPlaying(sound) && heard.size() < 4 * rates.out)
        for (float x : Left(64)) heard.push_back(x);
    unsigned length = 0, crossings = 0;
    for (std::size_t i = 0; i < heard.size(); ++i)
        if (heard[i] != 0.0f) length = unsigned(i + 1);
    for (unsigned i = 1; i < length; ++i)
        if ((heard[i - 1] < 0) != (heard[i] < 0)) ++crossings;
    EXPECT_NEAR(double(length), double(rates.out), 2.0);
    EXPECT_NEAR(double(crossings), 2.0 * 441.0, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Rates, MixerResampling,
                         ::testing::Values(RateCase{22050, 44100}, RateCase{48000, 44100},
                                           RateCase{44100, 48000}, RateCase{8000, 48000}),
                         [](const auto& info) {
                             return std::to_string(info.param.in) + "_to_" + std::to_string(info.param.out);
                         });

}  // namespace
