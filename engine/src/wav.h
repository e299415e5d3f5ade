// The WAV reader: RIFF/WAVE with integer PCM (8, 16, 24, 32 bit) or 32-bit
// float samples, plain or WAVE_FORMAT_EXTENSIBLE. The header is parsed once;
// sample frames are then decoded on demand, so music can be streamed from the
// file in chunks while sounds decode everything at load.
#ifndef ENGINE_WAV_H
#define ENGINE_WAV_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine::wav {

// Where the bytes come from: an open file or a block of memory.
struct Source {
    std::FILE* file = nullptr;
    const unsigned char* bytes = nullptr;
    std::uint64_t size = 0;
};

// Measures the file; a file that can't be measured gives size 0.
Source FileSource(std::FILE* file);
Source MemorySource(const void* bytes, std::size_t size);

struct Info {
    unsigned sampleRate = 0;
    unsigned fileChannels = 0;  // as stored
    unsigned channels = 0;      // as decoded: 1 or 2 (more than two are mixed down to one)
    unsigned bitsPerSample = 0;
    bool isFloat = false;
    unsigned blockAlign = 0;  // bytes per stored frame
    std::uint64_t dataOffset = 0;
    std::uint32_t frameCount = 0;
};

// Reads and checks the header. False, with the reason in `error`, for anything
// that is not a well-formed, supported, non-empty WAV file.
bool Parse(const Source& source, Info* info, std::string* error);

// Decodes up to `count` frames from frame `first` into `out` (info.channels
// floats per frame, nominally in -1..1). Returns the frames decoded: fewer only
// at the end of the data or when the file can no longer be read.
std::size_t Decode(const Source& source, const Info& info, std::uint32_t first, std::size_t count,
                   float* out);

}  // namespace engine::wav

#endif  // ENGINE_WAV_H
