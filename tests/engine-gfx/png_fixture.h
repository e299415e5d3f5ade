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

// The bytes a valid file's image data inflates to: every row of every
// interlace pass (or of the picture), each with its filter byte.
inline std::uint64_t ExactDataBytes(const Header& h) {
    const int samples[7] = {1, 0, 3, 1, 2, 0, 4};
    const std::uint64_t bits = std::uint64_t(samples[h.colourType]) * h.depth;
    auto rows = [&](std::uint64_t columns, std::uint64_t count) {
        return columns == 0 || count == 0 ? 0 : count * (1 + (columns * bits + 7) / 8);
    };
    if (!h.interlaced) return rows(h.width, h.height);
    // Adam7: each pass's first column and row, and their steps.
    const unsigned passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::uint64_t total = 0;
    for (const auto& p : passes)
        total += rows(h.width > p[0] ? (h.width - p[0] + p[2] - 1) / p[2] : 0,
                      h.height > p[1] ? (h.height - p[1] + p[3] - 1) / p[3] : 0);
    return total;
}

// The PNG signature and the header chunk for `h`.
inline void SignatureAndHeader(const Header& h, const Sink& sink) {
    sink("\x89PNG\r\n\x1a\n");
    std::string ihdr;
    PutBe32(ihdr, h.width);
    PutBe32(ihdr, h.height);
    ihdr += char(h.depth);
    ihdr += char(h.colourType);
    ihdr += std::string(2, '\0');  // deflate, adaptive filters
    ihdr += char(h.interlaced ? 1 : 0);
    Chunk(sink, "IHDR", ihdr);
}

// A PNG with that header (and a palette when it needs one) whose image data
// inflates to `inflated` zero bytes. Zero bytes are valid rows: filter 0,
// black pixels.
inline void ZerosPng(const Header& h, std::uint64_t inflated, const Sink& sink) {
    SignatureAndHeader(h, sink);
    if (h.colourType == 3) Chunk(sink, "PLTE", std::string(6, '\x40'));
    Chunk(sink, "IDAT", ZerosStreamBytes(inflated), [&](const Sink& out) { ZerosStream(inflated, out); });
    Chunk(sink, "IEND", "");
}

// One raw deflate block filling `bytes` bytes: runs of 258 copies of the byte
// before, 2 bits each (one-bit codes for length 258, end of block and
// distance 1). The last block of its stream has zeros after it; any other
// ends in the header of a stored block of 5 bytes, which takes in the header
// of the zlib stored block that follows.
inline std::string RunsBlock(std::size_t bytes, bool last) {
    std::string out;
    std::uint64_t bits = 0;
    int used = 0;
    auto put = [&](std::uint32_t value, int n) {  // LSB first; the codes are one bit long
        bits |= std::uint64_t(value) << used;
        for (used += n; used >= 8; used -= 8, bits >>= 8) out += char(bits & 0xFF);
    };
    put(last ? 1 : 0, 1);
    put(2, 2);   // dynamic codes
    put(29, 5);  // 286 length codes
    put(0, 5);   // 1 distance code
    put(14, 4);  // 18 code length codes, in the format's order 16, 17, 18, 0, 8, ...
    for (int i = 0; i < 18; ++i) put(i == 2 || i == 17 ? 1 : 0, 3);  // 18 and 1 have one bit
    // Code lengths, with 1 coded as 0 and "zeros" (18) as 1: literals none,
    // end of block 1, lengths none up to 258's, which has 1; distance 1 has 1.
    put(1, 1), put(138 - 11, 7), put(1, 1), put(118 - 11, 7), put(0, 1);
    put(1, 1), put(28 - 11, 7), put(0, 1), put(0, 1);
    const std::uint64_t header = 3 + 14 + 18 * 3 + 27;
    const std::uint64_t room = (bytes - (last ? 0 : 4)) * 8 - header - 1 - (last ? 0 : 3);
    for (std::uint64_t i = 0; i < room / 2; ++i) put(1, 1), put(0, 1);  // length 258, distance 1
    put(0, 1);                                                          // end of block
    if (!last) put(0, 3);                                               // a stored block
    if (used > 0) put(0, 8 - used);
    if (!last) out += std::string("\x05\x00\xFA\xFF", 4);
    out.resize(bytes, '\0');
    return out;
}

// A PNG with that header and a CgBI chunk after it, whose image data reads two
// ways. As zlib, the way the format has it: `blocks` stored blocks of 65534
// bytes. As raw deflate, the way a CgBI chunk has it: a stored block of one
// byte over the zlib header, then blocks of runs that inflate about 1000-fold.
inline void CgbiPng(const Header& h, unsigned blocks, const Sink& sink) {
    SignatureAndHeader(h, sink);
    Chunk(sink, "CgBI", std::string("\x50\x00\x20\x06", 4));
    const std::uint64_t length = 2 + std::uint64_t(blocks) * (5 + 65534) + 5 + 4;
    Chunk(sink, "IDAT", length, [&](const Sink& out) {
        out("\x78\x01");
        std::uint32_t a = 1, b = 0;  // Adler-32
        for (unsigned i = 0; i < blocks; ++i) {
            // The zlib block's length and its complement read, raw, as a
            // stored block of one byte; its first data bytes as an empty one.
            const std::string data = i == 0 ? std::string("\0\0\xFF\xFF", 4) + RunsBlock(65530, blocks == 1)
                                            : RunsBlock(65534, i + 1 == blocks);
            out(std::string("\x00\xFE\xFF\x01\x00", 5));
            out(data);
            for (unsigned char byte : data) a = (a + byte) % 65521, b = (b + a) % 65521;
        }
        std::string tail("\x01\x00\x00\xFF\xFF", 5);  // an empty last block
        PutBe32(tail, (b << 16) | a);
        out(tail);
    });
    Chunk(sink, "IEND", "");
}

inline std::string ZerosPng(const Header& h, std::uint64_t inflated) {
    std::string png;
    ZerosPng(h, inflated, [&](const std::string& bytes) { png += bytes; });
    return png;
}

}  // namespace png_fixture

#endif  // TESTS_ENGINE_GFX_PNG_FIXTURE_H
