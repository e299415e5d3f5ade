#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::wav {

namespace {

constexpr unsigned FORMAT_PCM = 1;
constexpr unsigned FORMAT_FLOAT = 3;
constexpr unsigned FORMAT_EXTENSIBLE = 0xFFFE;
constexpr unsigned MAX_CHANNELS = 32;
constexpr unsigned MAX_SAMPLE_RATE = 1000000;
// The sub-format GUID of WAVE_FORMAT_EXTENSIBLE after its leading format tag.
constexpr unsigned char GUID_TAIL[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr std::size_t DECODE_BLOCK_FRAMES = 256;
// Writers put a handful of chunks in a file (fmt, data, LIST, fact, cue...);
// a file with more is refused rather than walked, so that a header claiming
// gigabytes of empty chunks costs a bounded walk.
constexpr unsigned MAX_CHUNKS = 1024;
// Chunk headers are read through a window of this many bytes, so that a run
// of small chunks costs a read per window rather than a seek per chunk.
constexpr std::size_t WALK_WINDOW_BYTES = 4096;

unsigned Le16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}
std::uint32_t Le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

bool Seek(std::FILE* file, std::uint64_t offset) {
#ifdef _WIN32
    return _fseeki64(file, static_cast<__int64>(offset), SEEK_SET) == 0;
#else
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

bool ReadAt(const Source& source, std::uint64_t offset, void* dst, std::size_t count) {
    if (offset > source.size || count > source.size - offset) return false;
    if (source.bytes) {
        std::memcpy(dst, source.bytes + offset, count);
        return true;
    }
    return source.file && Seek(source.file, offset) && std::fread(dst, 1, count, source.file) == count;
}

// A read-ahead view of the source for the chunk walk.
struct Window {
    const Source& source;
    std::uint64_t start = 0;
    std::size_t length = 0;
    unsigned char bytes[WALK_WINDOW_BYTES] = {};
};

bool WindowRead(Window& window, std::uint64_t offset, void* dst, std::size_t count) {
    if (offset < window.start || offset - window.start + count > window.length) {
        if (offset > window.source.size) return false;
        window.start = offset;
        window.length =
            std::size_t(std::min<std::uint64_t>(sizeof window.bytes, window.source.size - offset));
        if (!ReadAt(window.source, offset, window.bytes, window.length)) {
            window.length = 0;
            return false;
        }
        if (count > window.length) return false;
    }
    std::memcpy(dst, window.bytes + (offset - window.start), count);
    return true;
}

bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

std::string ChunkName(const unsigned char* id) {
    std::string name;
    for (int i = 0; i < 4; ++i) name += (id[i] >= 32 && id[i] < 127) ? char(id[i]) : '?';
    return name;
}

bool ParseFormat(const Source& source, std::uint64_t offset, std::uint32_t size, Info* info,
                 std::string* error) {
    if (size < 16) return Fail(error, "fmt chunk is too short");
    unsigned char fmt[40] = {};
    if (!ReadAt(source, offset, fmt, std::min<std::uint32_t>(size, sizeof fmt)))
        return Fail(error, "fmt chunk can't be read");
    unsigned tag = Le16(fmt);
    unsigned channels = Le16(fmt + 2);
    std::uint32_t rate = Le32(fmt + 4);
    unsigned blockAlign = Le16(fmt + 12);
    unsigned bits = Le16(fmt + 14);
    if (tag == FORMAT_EXTENSIBLE) {
        if (size < 40 || Le16(fmt + 16) < 22) return Fail(error, "extensible fmt chunk is too short");
        if (std::memcmp(fmt + 26, GUID_TAIL, sizeof GUID_TAIL) != 0)
            return Fail(error, "unknown extensible sub-format");
        tag = Le16(fmt + 24);
    }
    bool isFloat = tag == FORMAT_FLOAT;
    bool supported = (tag == FORMAT_PCM && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                     (isFloat && bits == 32);
    if (!supported)
        return Fail(error, "unsupported sample format " + std::to_string(tag) + " with " +
                               std::to_string(bits) + " bits");
    if (channels == 0 || channels > MAX_CHANNELS)
        return Fail(error, "unsupported channel count " + std::to_string(channels));
    if (rate == 0 || rate > MAX_SAMPLE_RATE)
        return Fail(error, "unsupported sample rate " + std::to_string(rate));
    if (blockAlign != channels * bits / 8)
        return Fail(error, "block align " + std::to_string(blockAlign) + " does not match " +
                               std::to_string(channels) + " channels of " + std::to_string(bits) + " bits");
    info->sampleRate = rate;
    info->fileChannels = channels;
    info->channels = channels == 2 ? 2 : 1;
    info->bitsPerSample = bits;
    info->isFloat = isFloat;
    info->blockAlign = blockAlign;
    return true;
}

float Sample(const unsigned char* p, unsigned bits, bool isFloat) {
    switch (bits) {
        case 8:
            return (int(p[0]) - 128) / 128.0f;
        case 16:
            return std::int16_t(Le16(p)) / 32768.0f;
        case 24:
            // Placed in the top of an int32 so the sign comes along.
            return std::int32_t((std::uint32_t(p[0]) << 8) | (std::uint32_t(p[1]) << 16) |
                                (std::uint32_t(p[2]) << 24)) /
                   2147483648.0f;
        default:
            if (isFloat) {
                float value;
                std::uint32_t raw = Le32(p);
                std::memcpy(&value, &raw, sizeof value);
                return std::isfinite(value) ? value : 0.0f;
            }
            return std::int32_t(Le32(p)) / 2147483648.0f;
    }
}

}  // namespace

Source FileSource(std::FILE* file) {
    Source source;
    source.file = file;
#ifdef _WIN32
    if (file && _fseeki64(file, 0, SEEK_END) == 0) {
        __int64 size = _ftelli64(file);
#else
    if (file && fseeko(file, 0, SEEK_END) == 0) {
        off_t size = ftello(file);
#endif
        if (size > 0) source.size = static_cast<std::uint64_t>(size);
    }
    return source;
}

Source MemorySource(const void* bytes, std::size_t size) {
    Source source;
    source.bytes = static_cast<const unsigned char*>(bytes);
    source.size = bytes ? size : 0;
    return source;
}

bool Parse(const Source& source, Info* info, std::string* error) {
    *info = Info{};
    unsigned char header[12];
    if (!ReadAt(source, 0, header, sizeof header)) return Fail(error, "too short for a RIFF header");
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF/WAVE file");
    std::uint64_t end = 8 + std::uint64_t(Le32(header + 4));
    if (end < 12 || end > source.size) return Fail(error, "RIFF size does not match the file");

    Info found;
    bool haveFormat = false, haveData = false;
    std::uint32_t dataSize = 0;
    Window window{source};
    unsigned chunks = 0;
    for (std::uint64_t offset = 12; offset + 8 <= end;) {
        if (++chunks > MAX_CHUNKS)
            return Fail(error,
                        "more than " + std::to_string(MAX_CHUNKS) + " chunks (the most a file may hold)");
        unsigned char chunk[8];
        if (!WindowRead(window, offset, chunk, sizeof chunk))
            return Fail(error, "chunk header can't be read");
        std::uint32_t size = Le32(chunk + 4);
        std::uint64_t body = offset + 8;
        if (size > end - body)
            return Fail(error, "chunk '" + ChunkName(chunk) + "' runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !haveFormat) {
            if (!ParseFormat(source, body, size, &found, error)) return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !haveData) {
            found.dataOffset = body;
            dataSize = size;
            haveData = true;
        }
        offset = body + size + (size & 1);  // chunks are padded to an even size
    }
    if (!haveFormat) return Fail(error, "no fmt chunk");
    if (!haveData) return Fail(error, "no data chunk");
    found.frameCount = dataSize / found.blockAlign;
    if (found.frameCount == 0) return Fail(error, "no sample frames");
    *info = found;
    return true;
}

std::size_t Decode(const Source& source, const Info& info, std::uint32_t first, std::size_t count,
                   float* out) {
    if (info.blockAlign == 0 || info.fileChannels > MAX_CHANNELS || first >= info.frameCount) return 0;
    count = std::min<std::size_t>(count, info.frameCount - first);
    unsigned bytesPerSample = info.bitsPerSample / 8;
    unsigned char block[DECODE_BLOCK_FRAMES * MAX_CHANNELS * 4];
    std::size_t done = 0;
    while (done < count) {
        std::size_t frames = std::min(count - done, DECODE_BLOCK_FRAMES);
        std::uint64_t offset = info.dataOffset + (std::uint64_t(first) + done) * info.blockAlign;
        if (!ReadAt(source, offset, block, frames * info.blockAlign)) break;
        for (std::size_t f = 0; f < frames; ++f) {
            const unsigned char* frame = block + f * info.blockAlign;
            if (info.fileChannels <= 2) {
                for (unsigned c = 0; c < info.fileChannels; ++c)
                    *out++ = Sample(frame + c * bytesPerSample, info.bitsPerSample, info.isFloat);
            } else {
                float sum = 0.0f;
                for (unsigned c = 0; c < info.fileChannels; ++c)
                    sum += Sample(frame + c * bytesPerSample, info.bitsPerSample, info.isFloat);
                *out++ = sum / float(info.fileChannels);
            }
        }
        done += frames;
    }
    return done;
}

}  // namespace engine::wav
