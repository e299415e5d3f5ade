// Seed corpus of the WAV reader's fuzz target: one small file of each sample
// format the reader decodes, and one with chunks around its format and data.
#include "fuzz_seeds.h"
#include "wav_fixture.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    struct Seed {
        const char* name;
        unsigned tag, bits, channels;
        bool extensible;
    };
    const Seed seeds[] = {
        {"pcm8_mono.wav", 1, 8, 1, false},     {"pcm16_stereo.wav", 1, 16, 2, false},
        {"pcm24_mono.wav", 1, 24, 1, false},   {"pcm32_stereo.wav", 1, 32, 2, false},
        {"float32_mono.wav", 3, 32, 1, false}, {"extensible16_stereo.wav", 1, 16, 2, true},
    };
    for (const Seed& seed : seeds) {
        wav_fixture::Spec spec;
        spec.tag = seed.tag;
        spec.bits = seed.bits;
        spec.channels = seed.channels;
        spec.extensible = seed.extensible;
        wav_fixture::Bytes bytes = wav_fixture::Build(spec);
        WriteSeed(argv[1], seed.name, bytes.data(), bytes.size());
    }
    wav_fixture::Spec chunky;
    chunky.chunksBeforeFormat = wav_fixture::Chunk("JUNK", wav_fixture::Bytes(3, 0));
    chunky.chunksBeforeData = wav_fixture::Chunk("LIST", wav_fixture::Bytes(8, 'x'));
    chunky.chunksAfterData = wav_fixture::Chunk("cue ", wav_fixture::Bytes(4, 1));
    wav_fixture::Bytes bytes = wav_fixture::Build(chunky);
    WriteSeed(argv[1], "chunks.wav", bytes.data(), bytes.size());
    return 0;
}
