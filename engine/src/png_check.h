// What decoding a PNG may cost, known from its header before anything is
// decoded, and the bound that holds the decoder to it: stb_image allocates
// through Allocate, Reallocate and Release below, which refuse whatever goes
// past the budget of the decode running on the thread.
#ifndef ENGINE_PNG_CHECK_H
#define ENGINE_PNG_CHECK_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::png {

// The longest side a picture may have.
constexpr std::uint32_t MAX_SIDE = 16384;

// The most bytes one decoded copy of a picture may take, counted at four
// channels and at its own depth: 128 MiB, a 4096x4096 picture at 16 bits per
// channel with alpha, or 5792x5792 at 8 bits (the image data inflates to that
// and a filter byte per row). The game's largest picture takes 6 MiB; a cap on
// bytes rather than on sides keeps a header of a few bytes from asking for
// gigabytes, whatever its shape.
constexpr std::uint64_t MAX_DECODED_BYTES = std::uint64_t(128) << 20;

struct Layout {
    std::uint32_t width = 0, height = 0;
    unsigned bitDepth = 0, colourType = 0;
    bool interlaced = false;
    // Channels of the decoded picture at 8 bits each, as the engine gets it:
    // a palette becomes RGB, and a transparency chunk adds alpha.
    unsigned channels = 0;
    // What the image data must inflate to: every row of every pass, each
    // with its filter byte.
    std::uint64_t inflatedBytes = 0;
    // The image data chunks' lengths added up: the compressed stream.
    std::uint64_t imageDataBytes = 0;
    // Empty image data chunks, which add nothing and which stb_image
    // mishandles; WithoutEmptyImageData drops them.
    std::size_t emptyImageDataChunks = 0;
};

// Checks the signature, the chunk structure and the header, and the decoded
// size against MAX_DECODED_BYTES and MAX_SIDE, reading chunk headers only.
// False, with the reason in `error`, for anything else.
bool Inspect(const unsigned char* bytes, std::size_t size, Layout* layout, std::string* error);

// The bytes of the picture a PNG in memory decodes to, from its header alone:
// width x height x channels, as LoadImageFromMemory would give it. 0 for
// bytes it refuses before decoding.
std::uint64_t DecodedBytes(const unsigned char* bytes, std::size_t size);

// The file, which Inspect accepted, without its empty image data chunks.
std::vector<unsigned char> WithoutEmptyImageData(const unsigned char* bytes, std::size_t size);

// What one decode may allocate: the decoder's peak for a valid file of this
// layout, and the size its inflate buffer may grow to.
struct Budget {
    std::uint64_t totalBytes = 0;
    std::uint64_t inflateBytes = 0;
};
Budget DecodeBudget(const Layout& layout);

// Runs `decode` (a call into stb_image) with its allocations held to
// `budget`, and returns what it returned, which the caller frees with free().
// When it returned nothing because an allocation would have gone past the
// budget, `refusal` says which bound that was.
void* DecodeWithin(const Budget& budget, const std::function<void*()>& decode, std::string* refusal);

// stb_image's allocators (STBI_MALLOC, STBI_REALLOC, STBI_FREE). Outside
// DecodeWithin they allocate nothing.
void* Allocate(std::size_t bytes);
void* Reallocate(void* block, std::size_t bytes);
void Release(void* block);

}  // namespace engine::png

#endif  // ENGINE_PNG_CHECK_H
