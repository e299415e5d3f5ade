// Reads a PNG's structure before it is decoded, so that what decoding will
// cost is known from the header: the picture's size, the number of bytes its
// image data must inflate to, and the image data itself, ready to be checked
// against that number.
#ifndef ENGINE_PNG_CHECK_H
#define ENGINE_PNG_CHECK_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::png {

// The most bytes a decoded picture may take: 128 MiB, a 4096x4096 picture at
// 16 bits per channel with alpha, or 5792x5792 at 8 bits. The game's own
// pictures take a few MiB; a cap on bytes rather than on sides keeps a header
// of a few bytes from asking for gigabytes, whatever its shape.
constexpr std::uint64_t MAX_DECODED_BYTES = std::uint64_t(128) << 20;

struct Layout {
    std::uint32_t width = 0, height = 0;
    unsigned bitDepth = 0, colourType = 0;
    bool interlaced = false;
    // What the image data must inflate to: every row of every pass, each
    // with its filter byte.
    std::uint64_t inflatedBytes = 0;
    // The image data chunks joined: the zlib stream.
    std::vector<unsigned char> imageData;
    // The file without its empty image data chunks (which add nothing, and
    // which stb_image mishandles); empty when it had none.
    std::vector<unsigned char> cleaned;
};

// Checks the signature, the chunk structure and the header, and the decoded
// size against MAX_DECODED_BYTES and `maxDimension`. False, with the reason in
// `error`, for anything else.
bool Inspect(const unsigned char* bytes, std::size_t size, std::uint32_t maxDimension, Layout* layout,
             std::string* error);

}  // namespace engine::png

#endif  // ENGINE_PNG_CHECK_H
