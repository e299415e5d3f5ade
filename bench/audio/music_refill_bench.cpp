// What refilling a music stream costs the main thread per frame it produces,
// for ordinary music and for files that are tiny or oddly fast: a one-frame
// WAV at 1 MHz must not cost more per frame than a long 44.1 kHz one. The
// stream is drained as the device would drain it (no device needed).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "audio_bench.h"
#include "audio_mixer.h"
#include "raylib.h"
#include "scratch_folder.h"
#include "wav_fixture.h"

namespace {

using namespace audio_bench;

// A 16-bit mono WAV file of `frames` frames at `rate`.
std::string WriteWav(const std::string& path, unsigned rate, unsigned frames) {
    wav_fixture::Spec spec;
    spec.rate = rate;
    spec.frames = frames;
    spec.sample = [](unsigned f, unsigned) { return 0.25f * float(std::sin(f * 0.05)); };
    const wav_fixture::Bytes bytes = wav_fixture::Build(spec);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
}

// Nanoseconds of CPU that UpdateMusicStream spends per frame it decodes, over
// `seconds` of sound drained at the device rate.
void Measure(const char* what, const std::string& path, unsigned rate, double seconds) {
    Music music = LoadMusicStream(path.c_str());
    PlayMusicStream(music);
    std::vector<float> out(BLOCK_FRAMES * 2);
    double refill = 0;
    unsigned blocks = unsigned(seconds * DEVICE_RATE / BLOCK_FRAMES);
    for (unsigned b = 0; b < blocks; ++b) {
        double start = CpuSeconds();
        UpdateMusicStream(music);
        refill += CpuSeconds() - start;
        engine::mixer::Mix(out.data(), BLOCK_FRAMES);
    }
    double produced = double(blocks) * BLOCK_FRAMES * rate / DEVICE_RATE;
    std::printf("music refill, %s: %.1f ns CPU per frame, %.0f us CPU per second of sound\n", what,
                refill / produced * 1e9, refill / (double(blocks) * BLOCK_FRAMES / DEVICE_RATE) * 1e6);
    UnloadMusicStream(music);
}

}  // namespace

int main() {
    SetTraceLogLevel(LOG_WARNING);
    engine::mixer::SetOutputRate(DEVICE_RATE);
    support::ScratchFolder folder("music-refill-bench");
    std::string dir = folder.path.string();
    Measure("60 s at 44100 Hz", WriteWav(dir + "/long.wav", 44100, 44100 * 60), 44100, 20);
    Measure("1 s at 1 MHz", WriteWav(dir + "/fast.wav", 1000000, 1000000), 1000000, 5);
    Measure("one frame (46 bytes) at 44100 Hz", WriteWav(dir + "/tiny.wav", 44100, 1), 44100, 20);
    Measure("one frame (46 bytes) at 1 MHz", WriteWav(dir + "/tiny-fast.wav", 1000000, 1), 1000000, 5);
    return 0;
}
