// Builds PNG files byte by byte for the image tests: any header, and image
// data that inflates to a chosen number of zero bytes.
#ifndef TESTS_ENGINE_GFX_PNG_FIXTURE_H
#define TESTS_ENGINE_GFX_PNG_FIXTURE_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace png_fixture {

inline void PutBe32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
}

// Where the bytes of a file go as they are made: a string, or a file for the
// large ones, so that they never sit in memory whole.
using Sink = std::function<void(const std::string&)>;

// The CRC-32 register after `bytes` (start with 0xFFFFFFFF, invert at the end).
inline std::uint32_t Crc32Update(std::uint32_t crc, const std::string& bytes) {
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return crc;
}

// A chunk whose data `body` writes (exactly `length` bytes) to the sink it is given.
inline void Chunk(const Sink& sink, const char* type, std::uint64_t length,
                  const std::function<void(const Sink&)>& body) {
    std::string head;
    PutBe32(head, std::uint32_t(length));
    sink(head);
    std::uint32_t crc = Crc32Update(0xFFFFFFFFu, type);
    sink(type);
    body([&](const std::string& bytes) {
        crc = Crc32Update(crc, bytes);
        sink(bytes);
    });
    std::string tail;
    PutBe32(tail, ~crc);
    sink(tail);
}

inline void Chunk(const Sink& sink, const char* type, const std::string& data) {
    Chunk(sink, type, data.size(), [&](const Sink& out) { out(data); });
}

// A zlib stream that inflates to exactly `count` (at least 1) zero bytes, in
// one fixed-code block: a literal, matches of 258 bytes at distance 1 (13 bits
// each), the rest as literals.
inline std::uint64_t ZerosStreamBytes(std::uint64_t count) {
    const std::uint64_t bits = 3 + 8 + (count - 1) / 258 * 13 + (count - 1) % 258 * 8 + 7;
    return 2 + (bits + 7) / 8 + 4;
}

inline void ZerosStream(std::uint64_t count, const Sink& sink) {
    std::string out = "\x78\x01";
    std::uint64_t bits = 0;
    int used = 0;
    auto put = [&](std::uint32_t value, int n) {  // LSB first
        bits |= std::uint64_t(value) << used;
        for (used += n; used >= 8; used -= 8, bits >>= 8) out += char(bits & 0xFF);
        if (out.size() >= 65536) {
            sink(out);
            out.clear();
        }
    };
    auto code = [&](std::uint32_t value, int n) {  // Huffman codes go MSB first
        std::uint32_t reversed = 0;
        for (int i = 0; i < n; ++i) reversed |= ((value >> i) & 1u) << (n - 1 - i);
        put(reversed, n);
    };
    put(1, 1);      // the last block
    put(1, 2);      // fixed codes
    code(0x30, 8);  // literal 0
    std::uint64_t left = count - 1;
    for (; left >= 258; left -= 258) {
        code(0xC5, 8);  // length 258
        code(0, 5);     // distance 1
    }
    for (; left > 0; --left) code(0x30, 8);
    code(0, 7);  // end of block
    if (used > 0) out += char(bits & 0xFF);
    PutBe32(out, std::uint32_t(((count % 65521) << 16) | 1));  // Adler-32 of zeros
    sink(out);
}

struct Header {
    std::uint32_t width, height;
    int depth = 8, colourType = 6;  // RGBA
    bool interlaced = false;
};

// A PNG with that header (and a palette when it needs one) whose image data
// inflates to `inflated` zero bytes. Zero bytes are valid rows: filter 0,
// black pixels.
inline void ZerosPng(const Header& h, std::uint64_t inflated, const Sink& sink) {
    sink("\x89PNG\r\n\x1a\n");
    std::string ihdr;
    PutBe32(ihdr, h.width);
    PutBe32(ihdr, h.height);
    ihdr += char(h.depth);
    ihdr += char(h.colourType);
    ihdr += std::string(2, '\0');  // deflate, adaptive filters
    ihdr += char(h.interlaced ? 1 : 0);
    Chunk(sink, "IHDR", ihdr);
    if (h.colourType == 3) Chunk(sink, "PLTE", std::string(6, '\x40'));
    Chunk(sink, "IDAT", ZerosStreamBytes(inflated), [&](const Sink& out) { ZerosStream(inflated, out); });
    Chunk(sink, "IEND", "");
}

inline std::string ZerosPng(const Header& h, std::uint64_t inflated) {
    std::string png;
    ZerosPng(h, inflated, [&](const std::string& bytes) { png += bytes; });
    return png;
}

}  // namespace png_fixture

#endif  // TESTS_ENGINE_GFX_PNG_FIXTURE_H
