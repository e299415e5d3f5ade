// Builds WAV files in memory for the audio tests.
#ifndef TESTS_ENGINE_AUDIO_WAV_FIXTURE_H
#define TESTS_ENGINE_AUDIO_WAV_FIXTURE_H

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace wav_fixture {

using Bytes = std::vector<std::uint8_t>;

struct Spec {
    unsigned tag = 1;  // 1 integer PCM, 3 float
    unsigned bits = 16;
    unsigned channels = 1;
    unsigned rate = 44100;
    bool extensible = false;
    unsigned frames = 16;
    // Sample value of (frame, channel), nominally in -1..1.
    std::function<float(unsigned, unsigned)> sample = [](unsigned f, unsigned c) {
        return float(int((f + c) % 8) - 4) / 8.0f;
    };
    Bytes chunksBeforeFormat, chunksBeforeData, chunksAfterData;
};

inline void Put16(Bytes& b, unsigned v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
inline void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
inline void PutId(Bytes& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(id[i]));
}

// A chunk with its header and, for an odd size, its pad byte.
inline Bytes Chunk(const char* id, const Bytes& body) {
    Bytes b;
    PutId(b, id);
    Put32(b, std::uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
    return b;
}

inline void PutSample(Bytes& b, const Spec& s, float x) {
    if (s.tag == 3) {
        std::uint32_t raw;
        std::memcpy(&raw, &x, 4);
        Put32(b, raw);
        return;
    }
    double clamped = std::fmax(-1.0, std::fmin(x, 1.0 - 1.0 / 2147483648.0));
    auto scaled = std::int64_t(std::floor(clamped * 2147483648.0));  // 32-bit range
    std::uint32_t v = std::uint32_t(std::int32_t(scaled));
    switch (s.bits) {
        case 8:
            b.push_back(std::uint8_t((v >> 24) ^ 0x80));
            break;
        case 16:
            Put16(b, v >> 16);
            break;
        case 24:
            b.push_back(std::uint8_t(v >> 8));
            Put16(b, v >> 16);
            break;
        default:
            Put32(b, v);
    }
}

inline Bytes FormatBody(const Spec& s) {
    Bytes f;
    Put16(f, s.extensible ? 0xFFFE : s.tag);
    Put16(f, s.channels);
    Put32(f, s.rate);
    Put32(f, s.rate * s.channels * s.bits / 8);
    Put16(f, s.channels * s.bits / 8);
    Put16(f, s.bits);
    if (s.extensible) {
        Put16(f, 22);
        Put16(f, s.bits);
        Put32(f, 0);  // channel mask
        Put16(f, s.tag);
        const std::uint8_t tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
        f.insert(f.end(), tail, tail + 14);
    }
    return f;
}

inline Bytes DataBody(const Spec& s) {
    Bytes d;
    for (unsigned f = 0; f < s.frames; ++f)
        for (unsigned c = 0; c < s.channels; ++c) PutSample(d, s, s.sample(f, c));
    return d;
}

// The RIFF header around the given chunks.
inline Bytes Riff(const Bytes& chunks) {
    Bytes b;
    PutId(b, "RIFF");
    Put32(b, std::uint32_t(4 + chunks.size()));
    PutId(b, "WAVE");
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}

inline Bytes Build(const Spec& s) {
    Bytes chunks = s.chunksBeforeFormat;
    Bytes fmt = Chunk("fmt ", FormatBody(s));
    chunks.insert(chunks.end(), fmt.begin(), fmt.end());
    chunks.insert(chunks.end(), s.chunksBeforeData.begin(), s.chunksBeforeData.end());
    Bytes data = Chunk("data", DataBody(s));
    chunks.insert(chunks.end(), data.begin(), data.end());
    chunks.insert(chunks.end(), s.chunksAfterData.begin(), s.chunksAfterData.end());
    return Riff(chunks);
}

inline void Overwrite32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(v >> (8 * i));
}

// Offset of the first occurrence of this four-character id, or 0.
inline std::size_t Find(const Bytes& b, const char* id) {
    for (std::size_t i = 0; i + 4 <= b.size(); ++i)
        if (std::memcmp(&b[i], id, 4) == 0) return i;
    return 0;
}

inline std::string WriteFile(const std::string& path, const Bytes& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

}  // namespace wav_fixture

#endif  // TESTS_ENGINE_AUDIO_WAV_FIXTURE_H
