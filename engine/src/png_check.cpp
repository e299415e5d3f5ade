#include "png_check.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace engine::png {

namespace {

constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

std::uint32_t Be32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

bool Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return false;
}

// Samples per pixel for a colour type and whether the depth suits it; 0 for
// a combination the format does not have.
unsigned Samples(unsigned colourType, unsigned depth) {
    bool small = depth == 1 || depth == 2 || depth == 4;
    switch (colourType) {
        case 0:
            return small || depth == 8 || depth == 16 ? 1 : 0;
        case 2:
            return depth == 8 || depth == 16 ? 3 : 0;
        case 3:
            return small || depth == 8 ? 1 : 0;
        case 4:
            return depth == 8 || depth == 16 ? 2 : 0;
        case 6:
            return depth == 8 || depth == 16 ? 4 : 0;
        default:
            return 0;
    }
}

// Bytes of `rows` rows of `columns` pixels, each row with its filter byte.
std::uint64_t RowBytes(std::uint64_t columns, std::uint64_t rows, unsigned bitsPerPixel) {
    if (columns == 0 || rows == 0) return 0;
    return rows * (1 + (columns * bitsPerPixel + 7) / 8);
}

std::uint64_t InflatedBytes(std::uint32_t width, std::uint32_t height, unsigned bitsPerPixel,
                            bool interlaced) {
    if (!interlaced) return RowBytes(width, height, bitsPerPixel);
    // Adam7: the seven passes' first column and row, and their steps.
    static const unsigned PASSES[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                          {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::uint64_t total = 0;
    for (const auto& pass : PASSES) {
        std::uint64_t columns = width > pass[0] ? (width - pass[0] + pass[2] - 1) / pass[2] : 0;
        std::uint64_t rows = height > pass[1] ? (height - pass[1] + pass[3] - 1) / pass[3] : 0;
        total += RowBytes(columns, rows, bitsPerPixel);
    }
    return total;
}

// What the decoder holds at most for one copy of the picture: four channels
// (a palette or transparency may add them), two bytes each at 16 bits.
std::uint64_t PictureBytes(const Layout& layout) {
    return std::uint64_t(layout.width) * layout.height * 4 * (layout.bitDepth == 16 ? 2 : 1);
}

// Refuses, from the header alone, a picture too large to decode.
bool CheckSize(Layout* layout, std::string* error) {
    unsigned samples = Samples(layout->colourType, layout->bitDepth);
    if (samples == 0) return Fail(error, "unknown colour type and bit depth");
    if (layout->width == 0 || layout->height == 0 || layout->width > MAX_SIDE || layout->height > MAX_SIDE)
        return Fail(error, "width or height out of range");
    layout->inflatedBytes =
        InflatedBytes(layout->width, layout->height, samples * layout->bitDepth, layout->interlaced);
    if (PictureBytes(*layout) > MAX_DECODED_BYTES) {
        if (error)
            *error = "larger than a picture may be when decoded (" + std::to_string(MAX_DECODED_BYTES >> 20) +
                     " MiB)";
        return false;
    }
    return true;
}

// The blocks stb_image holds in the decode running on this thread. It holds
// a handful at once; a decode wanting more is refused.
struct Block {
    void* address = nullptr;
    std::size_t bytes = 0;
    bool allocated = false;  // by Allocate, not by reallocating nothing
};

struct OpenDecode {
    bool open = false;
    Budget budget;
    std::uint64_t liveBytes = 0;
    Block blocks[8];
    std::size_t count = 0;
    const char* refusal = nullptr;
};

thread_local OpenDecode decode;

Block* Find(void* address) {
    for (std::size_t i = 0; i < decode.count; ++i)
        if (decode.blocks[i].address == address) return &decode.blocks[i];
    return nullptr;
}

void Forget(Block* block) {
    decode.liveBytes -= block->bytes;
    *block = decode.blocks[--decode.count];
}

bool Refuse(const char* reason) {
    if (!decode.refusal) decode.refusal = reason;
    return false;
}

// Whether `bytes` more may be taken while the blocks already held stay, in a
// block of their own or in place of one.
bool Affordable(std::size_t bytes, bool newBlock) {
    if (!decode.open) return Refuse("no decode open");
    if (newBlock && decode.count == std::size(decode.blocks)) return Refuse("too many buffers");
    if (bytes > decode.budget.totalBytes - decode.liveBytes)
        return Refuse("decoding needs more memory than its header allows");
    return true;
}

}  // namespace

bool Inspect(const unsigned char* bytes, std::size_t size, Layout* layout, std::string* error) {
    *layout = Layout{};
    if (size < sizeof SIGNATURE || std::memcmp(bytes, SIGNATURE, sizeof SIGNATURE) != 0)
        return Fail(error, "not a PNG file");
    bool sawHeader = false, sawData = false, sawEnd = false, transparency = false;
    for (std::size_t at = sizeof SIGNATURE; !sawEnd;) {
        if (size - at < 12) return Fail(error, "truncated chunk");
        std::uint32_t length = Be32(bytes + at);
        if (length > 0x7FFFFFFFu || length > size - at - 12)
            return Fail(error, "chunk runs past the end of the file");
        const unsigned char* type = bytes + at + 4;
        const unsigned char* body = type + 4;
        if (!sawHeader) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13)
                return Fail(error, "no header chunk first");
            layout->width = Be32(body);
            layout->height = Be32(body + 4);
            layout->bitDepth = body[8];
            layout->colourType = body[9];
            layout->interlaced = body[12] == 1;
            if (body[10] != 0 || body[11] != 0 || body[12] > 1)
                return Fail(error, "unknown compression, filter or interlace method");
            if (!CheckSize(layout, error)) return false;
            sawHeader = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            layout->imageDataBytes += length;
            if (length == 0) ++layout->emptyImageDataChunks;
            sawData = true;
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            if (sawData) return Fail(error, "transparency after the image data");
            transparency = true;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            sawEnd = true;
        }
        at += 12 + std::size_t(length);
    }
    if (layout->imageDataBytes == 0) return Fail(error, "no image data");
    // A palette decodes to RGB; transparency adds alpha to grey, RGB and a palette.
    static const unsigned CHANNELS[7] = {1, 0, 3, 3, 2, 0, 4};
    layout->channels = CHANNELS[layout->colourType] + (transparency && layout->colourType < 4 ? 1 : 0);
    return true;
}

std::uint64_t DecodedBytes(const unsigned char* bytes, std::size_t size) {
    Layout layout;
    if (!bytes || !Inspect(bytes, size, &layout, nullptr)) return 0;
    return std::uint64_t(layout.width) * layout.height * layout.channels;
}

std::vector<unsigned char> WithoutEmptyImageData(const unsigned char* bytes, std::size_t size) {
    // Copied chunk by chunk up to the end chunk, leaving out the empty image
    // data chunks.
    std::vector<unsigned char> cleaned;
    for (std::size_t at = 0; at < size;) {
        std::size_t next = at == 0 ? sizeof SIGNATURE : at + 12 + Be32(bytes + at);
        bool skip = at > 0 && Be32(bytes + at) == 0 && std::memcmp(bytes + at + 4, "IDAT", 4) == 0;
        if (!skip) cleaned.insert(cleaned.end(), bytes + at, bytes + next);
        if (at > 0 && std::memcmp(bytes + at + 4, "IEND", 4) == 0) break;
        at = next;
    }
    return cleaned;
}

Budget DecodeBudget(const Layout& layout) {
    // stb_image first copies the image data chunks into one buffer, doubling
    // it as they come (from at least 4 KiB); then inflates them into a buffer
    // of the size it expects, which it doubles when the data runs past it.
    // It expects the rows of the whole picture: exact unless the picture is
    // interlaced, whose passes may take more rows and bytes, so that the
    // buffer doubles once or more. For any other picture the inflate buffer
    // may not grow at all.
    const std::uint64_t expected = (std::uint64_t(layout.width) * layout.bitDepth + 7) / 8 * layout.height *
                                       Samples(layout.colourType, layout.bitDepth) +
                                   layout.height;
    Budget budget;
    budget.inflateBytes = expected;
    while (budget.inflateBytes < layout.inflatedBytes) budget.inflateBytes *= 2;
    // Its peak is the largest of: growing the compressed copy (old and new
    // block at once); inflating beside that copy, growing from the expected
    // size; and making the picture beside the inflated data: one copy of it,
    // and another for one interlace pass, the palette's colours or the
    // conversion from 16 bits.
    const std::uint64_t compressed = 2 * layout.imageDataBytes + 4096;
    const std::uint64_t grown = budget.inflateBytes > expected ? budget.inflateBytes : 0;
    const std::uint64_t peak = std::max({compressed + compressed / 2, compressed + expected + grown,
                                         budget.inflateBytes + 2 * PictureBytes(layout)});
    budget.totalBytes = peak + (64 << 10);
    return budget;
}

void* DecodeWithin(const Budget& budget, const std::function<void*()>& run, std::string* refusal) {
    decode = OpenDecode{};
    decode.open = true;
    decode.budget = budget;
    void* result = run();
    // The result is the caller's now; the decoder freed everything else.
    if (Block* block = Find(result)) Forget(block);
    if (!result && decode.refusal && refusal) *refusal = decode.refusal;
    decode = OpenDecode{};
    return result;
}

void* Allocate(std::size_t bytes) {
    if (!Affordable(bytes, true)) return nullptr;
    void* address = std::malloc(bytes);
    if (!address) return nullptr;
    decode.blocks[decode.count++] = Block{address, bytes, true};
    decode.liveBytes += bytes;
    return address;
}

void* Reallocate(void* address, std::size_t bytes) {
    if (!address) {
        // The compressed copy, which starts this way.
        void* fresh = Allocate(bytes);
        if (fresh) Find(fresh)->allocated = false;
        return fresh;
    }
    Block* block = Find(address);
    if (!block) {
        Refuse("a buffer the decode does not hold");
        return nullptr;
    }
    // The inflate buffer is the one block allocated, then grown.
    if (block->allocated && bytes > decode.budget.inflateBytes) {
        Refuse("image data inflates beyond its header");
        return nullptr;
    }
    // The old block stays until the new one holds its bytes.
    if (!Affordable(bytes, false)) return nullptr;
    void* moved = std::realloc(address, bytes);
    if (!moved) return nullptr;
    decode.liveBytes += bytes - block->bytes;
    block->address = moved;
    block->bytes = bytes;
    return moved;
}

void Release(void* address) {
    if (Block* block = Find(address)) Forget(block);
    std::free(address);
}

}  // namespace engine::png
