// What mixing costs the device thread: one music stream (refilled as the game
// does) and eight sounds playing at once, resampled to a 48 kHz device; and
// what refilling costs the main thread: decoding 16-bit stereo WAV data.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "audio_bench.h"
#include "audio_mixer.h"
#include "wav.h"
#include "wav_fixture.h"

namespace {

using namespace audio_bench;

constexpr int SECONDS = 60;

// Interleaved sine with the same value in each channel. At amplitude 0.1, the nine tones used here
// add up to at most 0.9.
std::vector<float> Tone(unsigned frames, unsigned channels, unsigned rate, double frequency) {
    std::vector<float> samples(std::size_t(frames) * channels);
    for (unsigned f = 0; f < frames; ++f)
        for (unsigned c = 0; c < channels; ++c)
            samples[std::size_t(f) * channels + c] =
                0.1f * float(std::sin(2.0 * M_PI * frequency * f / rate));
    return samples;
}

// A 16-bit stereo 44.1 kHz WAV file of `seconds` seconds, in memory.
std::vector<unsigned char> WavFile(unsigned seconds) {
    wav_fixture::Spec spec;
    spec.channels = 2;
    spec.frames = spec.rate * seconds;
    spec.sample = [rate = spec.rate](unsigned f, unsigned) {
        return 0.25f * float(std::sin(2.0 * M_PI * 440.0 * f / rate));
    };
    return wav_fixture::Build(spec);
}

}  // namespace

int main() {
    namespace mixer = engine::mixer;
    mixer::SetOutputRate(DEVICE_RATE);

    // Four seconds at 220 Hz are 880 whole cycles, so the tone repeats without a jump when the
    // cursor wraps.
    std::vector<float> music = Tone(44100 * 4, 2, 44100, 220.0);
    rAudioBuffer* stream = mixer::CreateStream(2, 44100, 44100 / 4);
    std::vector<rAudioBuffer*> sounds;
    // Even sounds are stereo at 44100 Hz, odd ones mono at 22050 Hz, so both layouts and two
    // resampling ratios are mixed. Each lasts half a second.
    for (int i = 0; i < 8; ++i) {
        bool stereo = i % 2 == 0;
        unsigned rate = stereo ? 44100 : 22050;
        sounds.push_back(
            mixer::CreateSound(Tone(rate / 2, stereo ? 2 : 1, rate, 300.0 + 50 * i), stereo ? 2 : 1, rate));
        mixer::Play(sounds.back());
    }
    mixer::Play(stream);

    std::vector<float> out(2 * BLOCK_FRAMES);
    std::size_t musicCursor = 0;
    double mixing = 0.0;
    // Whole blocks only: 60 * 48000 / 1024 = 2812.5 becomes 2812.
    const unsigned blocks = SECONDS * DEVICE_RATE / BLOCK_FRAMES;
    for (unsigned b = 0; b < blocks; ++b) {
        std::uint32_t room = mixer::FreeFrames(stream);
        for (std::uint32_t written = 0; written < room;) {
            // A write stops at the end of the tone. With the cursor at 170000 of 176400 frames and
            // room for 11025, the first pass writes 6400 and the second 4625 from the start.
            std::uint32_t count =
                std::min<std::uint32_t>(room - written, std::uint32_t(music.size() / 2 - musicCursor));
            mixer::Write(stream, music.data() + 2 * musicCursor, count);
            written += count;
            musicCursor = (musicCursor + count) % (music.size() / 2);
        }
        // The sounds are far shorter than the run, so finished ones are restarted to keep all
        // eight playing at the start of each block.
        for (rAudioBuffer* sound : sounds)
            if (!mixer::IsPlaying(sound)) mixer::Play(sound);
        // The clock starts after refilling and restarting, so only Mix is counted.
        double start = CpuSeconds();
        mixer::Mix(out.data(), BLOCK_FRAMES);
        mixing += CpuSeconds() - start;
    }
    // Taken from the blocks really mixed, about 59.99 s, not from SECONDS.
    double mixedSeconds = double(blocks) * BLOCK_FRAMES / DEVICE_RATE;
    std::printf("mix, 1 music stream + 8 sounds at %u Hz: %.1f us CPU per second of sound\n", DEVICE_RATE,
                mixing / mixedSeconds * 1e6);

    std::vector<unsigned char> file = WavFile(10);
    auto source = engine::wav::MemorySource(file.data(), file.size());
    engine::wav::Info info;
    std::string error;
    if (!engine::wav::Parse(source, &info, &error)) {
        std::printf("decode: %s\n", error.c_str());
        return 1;
    }
    // Allocated once, before the clock starts, and overwritten by each round, so the decode figure
    // holds no allocation of this buffer.
    std::vector<float> decoded(std::size_t(info.frameCount) * info.channels);
    double start = CpuSeconds();
    const int rounds = 6;
    for (int r = 0; r < rounds; ++r) engine::wav::Decode(source, info, 0, info.frameCount, decoded.data());
    // Six rounds over the ten-second file make 60 s of sound; 0.006 s of CPU would print as 100 us
    // per second.
    double decodedSeconds = rounds * double(info.frameCount) / info.sampleRate;
    std::printf("decode, 16-bit stereo 44100 Hz WAV: %.1f us CPU per second of sound\n",
                (CpuSeconds() - start) / decodedSeconds * 1e6);

    for (rAudioBuffer* sound : sounds) mixer::Destroy(sound);
    mixer::Destroy(stream);
    return 0;
}
