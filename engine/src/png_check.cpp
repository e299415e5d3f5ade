#include "png_check.h"

#include <cstring>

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

// Refuses, from the header alone, a picture too large to decode.
bool CheckSize(Layout* layout, std::uint32_t maxDimension, std::string* error) {
    unsigned samples = Samples(layout->colourType, layout->bitDepth);
    if (samples == 0) return Fail(error, "unknown colour type and bit depth");
    if (layout->width == 0 || layout->height == 0 || layout->width > maxDimension ||
        layout->height > maxDimension)
        return Fail(error, "width or height out of range");
    // What the decoder holds at most for one copy of the picture: four
    // channels (a palette or transparency may add them), two bytes each at
    // 16 bits.
    std::uint64_t decoded =
        std::uint64_t(layout->width) * layout->height * 4 * (layout->bitDepth == 16 ? 2 : 1);
    layout->inflatedBytes =
        InflatedBytes(layout->width, layout->height, samples * layout->bitDepth, layout->interlaced);
    if (decoded > MAX_DECODED_BYTES || layout->inflatedBytes > MAX_DECODED_BYTES) {
        if (error)
            *error = "larger than a picture may be when decoded (" + std::to_string(MAX_DECODED_BYTES >> 20) +
                     " MiB)";
        return false;
    }
    return true;
}

}  // namespace

bool Inspect(const unsigned char* bytes, std::size_t size, std::uint32_t maxDimension, Layout* layout,
             std::string* error) {
    *layout = Layout{};
    if (size < sizeof SIGNATURE || std::memcmp(bytes, SIGNATURE, sizeof SIGNATURE) != 0)
        return Fail(error, "not a PNG file");
    bool sawHeader = false, sawEnd = false;
    std::size_t emptyData = 0;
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
            if (!CheckSize(layout, maxDimension, error)) return false;
            sawHeader = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            layout->imageData.insert(layout->imageData.end(), body, body + length);
            if (length == 0) ++emptyData;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            sawEnd = true;
        }
        at += 12 + std::size_t(length);
    }
    if (layout->imageData.empty()) return Fail(error, "no image data");
    if (emptyData > 0) {
        // Copied chunk by chunk, leaving out the empty image data chunks.
        for (std::size_t at = 0; at < size;) {
            std::size_t next = at == 0 ? sizeof SIGNATURE : at + 12 + Be32(bytes + at);
            bool skip = at > 0 && Be32(bytes + at) == 0 && std::memcmp(bytes + at + 4, "IDAT", 4) == 0;
            if (!skip) layout->cleaned.insert(layout->cleaned.end(), bytes + at, bytes + next);
            if (at > 0 && std::memcmp(bytes + at + 4, "IEND", 4) == 0) break;
            at = next;
        }
    }
    return true;
}

}  // namespace engine::png
