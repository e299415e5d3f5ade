#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "asset_files.h"

struct SoundCase {
    const char* name;
    bool loops;  // music: plays round and round
    double minSeconds, maxSeconds;
};

void PrintTo(const SoundCase& c, std::ostream* out) {
    *out << c.name;
}

class SoundFiles : public testing::TestWithParam<SoundCase> {
  protected:
    void SetUp() override {
        wav = ParseWav(ReadBytes(SoundPath(GetParam().name)));
        ASSERT_TRUE(wav.valid);
        ASSERT_EQ(wav.channels, 2);
        ASSERT_FALSE(wav.samples.empty());
    }
    size_t Frames() const { return wav.samples.size() / 2; }
    int Sample(size_t frame, int channel) const { return wav.samples[frame * 2 + size_t(channel)]; }
    WavInfo wav;
};

TEST_P(SoundFiles, IsSixteenBitStereoAt44100) {
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.sampleRate, 44100u);
    EXPECT_EQ(wav.bitsPerSample, 16);
    double seconds = double(Frames()) / 44100.0;
    EXPECT_GE(seconds, GetParam().minSeconds);
    EXPECT_LE(seconds, GetParam().maxSeconds);
}

TEST_P(SoundFiles, IsAudibleAndDoesNotClip) {
    double sumSquares = 0;
    int peak = 0;
    size_t atFullScale = 0;
    for (int16_t s : wav.samples) {
        sumSquares += double(s) * s;
        peak = std::max(peak, std::abs(int(s)));
        atFullScale += std::abs(int(s)) >= 32767;
    }
    double rms = std::sqrt(sumSquares / double(wav.samples.size())) / 32768.0;
    EXPECT_GT(rms, 0.02);
    EXPECT_GT(peak, 32768 / 5);
    EXPECT_EQ(atFullScale, 0u);
}

// Music: the jump from the last frame back to the first is no bigger than
// the steps the waveform takes anyway. Effects: they start and end in silence.
TEST_P(SoundFiles, EdgesDoNotClick) {
    for (int channel = 0; channel < 2; ++channel) {
        SCOPED_TRACE(channel);
        int first = Sample(0, channel), last = Sample(Frames() - 1, channel);
        if (GetParam().loops) {
            double steps = 0;
            for (size_t i = 1; i < Frames(); ++i)
                steps += std::abs(Sample(i, channel) - Sample(i - 1, channel));
            double meanStep = steps / double(Frames() - 1);
            EXPECT_LE(std::abs(last - first), std::max(64.0, 4.0 * meanStep));
        } else {
            EXPECT_LE(std::abs(first), 64);
            EXPECT_LE(std::abs(last), 64);
            int opening = 0;
            for (size_t i = 0; i < 44 && i < Frames(); ++i)
                opening = std::max(opening, std::abs(Sample(i, channel)));
            EXPECT_LT(opening, 32768 / 4);  // the first millisecond ramps up
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, SoundFiles,
    testing::Values(SoundCase{"music.wav", true, 8, 20}, SoundCase{"city.wav", true, 8, 20},
                    SoundCase{"pause.wav", true, 8, 20}, SoundCase{"die.wav", false, 1, 4},
                    SoundCase{"grap.wav", false, 0.1, 0.6}, SoundCase{"damage.wav", false, 0.1, 0.8},
                    SoundCase{"click.wav", false, 0.02, 0.2}),
    [](const testing::TestParamInfo<SoundCase>& info) {
        std::string name = info.param.name;
        return name.substr(0, name.find('.'));
    });
