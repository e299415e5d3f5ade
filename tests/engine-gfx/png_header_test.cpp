// The decoded size a PNG's header claims, read without decoding, against the
// picture LoadImageFromMemory makes of the same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "png_check.h"
#include "png_fixture.h"
#include "raylib.h"

namespace {

// The file with a chunk put in before its first image data chunk, or after
// its last one.
std::string WithChunk(const std::string& png, const char* type, const std::string& body, bool afterData) {
    // The chunk is built in memory first, with its own length and CRC, so the result is still a
    // well-formed sequence of chunks.
    std::string chunk;
    png_fixture::Chunk([&](const std::string& bytes) { chunk += bytes; }, type, body);
    // The search lands on the four letters of the chunk type, and the chunk starts 4 bytes
    // earlier, at its length. The file must therefore contain the type searched for.
    const std::size_t at = afterData ? png.rfind("IEND") - 4 : png.find("IDAT") - 4;
    return png.substr(0, at) + chunk + png.substr(at);
}

// Any format not listed counts as 0 bytes, so a picture in an unexpected format fails every case
// that expects a nonzero size.
int BytesPerPixel(int format) {
    switch (format) {
        case PIXELFORMAT_UNCOMPRESSED_GRAYSCALE:
            return 1;
        case PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA:
            return 2;
        case PIXELFORMAT_UNCOMPRESSED_R8G8B8:
            return 3;
        case PIXELFORMAT_UNCOMPRESSED_R8G8B8A8:
            return 4;
        default:
            return 0;
    }
}

struct HeaderCase {
    const char* name;
    std::string png;
    // A 0 marks a file that the header check and the decoder must both refuse.
    std::uint64_t decodedBytes;  // width x height x channels, by hand
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the file's raw
// bytes.
void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.name;
}

class PngHeaders : public ::testing::TestWithParam<HeaderCase> {};

// Both results are held against the figure worked out by hand, not against each other, so an error
// common to both still shows.
TEST_P(PngHeaders, ClaimWhatTheDecoderGives) {
    const HeaderCase& c = GetParam();
    const auto* bytes = reinterpret_cast<const unsigned char*>(c.png.data());
    EXPECT_EQ(engine::png::DecodedBytes(bytes, c.png.size()), c.decodedBytes);
    Image image = LoadImageFromMemory(".png", bytes, int(c.png.size()));
    EXPECT_EQ(std::uint64_t(image.width) * image.height * BytesPerPixel(image.format), c.decodedBytes);
    UnloadImage(image);
}

using png_fixture::ZerosPng;

// The second argument of ZerosPng is the inflated size. For grey1_interlaced, 7 x 5 pixels make 1
// + 1 + 1 + 2 + 1 + 3 + 2 = 11 rows over the seven passes, each a filter byte and one byte of
// pixels, so 22; decoded, each pixel takes a byte, so 35.
INSTANTIATE_TEST_SUITE_P(
    Headers, PngHeaders,
    ::testing::Values(HeaderCase{"rgba8", ZerosPng({3, 2}, 26), 3 * 2 * 4},
                      HeaderCase{"grey1_interlaced", ZerosPng({7, 5, 1, 0, true}, 22), 7 * 5},
                      HeaderCase{"grey16_as_8_bits", ZerosPng({3, 3, 16, 0}, 21), 3 * 3},
                      HeaderCase{"palette4_as_rgb", ZerosPng({9, 2, 4, 3}, 12), 9 * 2 * 3},
                      HeaderCase{"grey_alpha16", ZerosPng({1, 1, 16, 4}, 5), 2},
                      HeaderCase{"palette_with_transparency",
                                 WithChunk(ZerosPng({9, 2, 4, 3}, 12), "tRNS", "\x80", false), 9 * 2 * 4},
                      HeaderCase{"grey_with_transparency",
                                 WithChunk(ZerosPng({4, 1, 8, 0}, 5), "tRNS", {"\0\1", 2}, false), 4 * 2},
                      HeaderCase{"rgb_with_transparency",
                                 WithChunk(ZerosPng({2, 2, 8, 2}, 14), "tRNS", {"\0\1\0\1\0\1", 6}, false),
                                 2 * 2 * 4},
                      HeaderCase{"refused_transparency_after_the_data",
                                 WithChunk(ZerosPng({2, 2, 8, 2}, 14), "tRNS", {"\0\1\0\1\0\1", 6}, true), 0},
                      HeaderCase{"not_a_png", "GIF89a", 0},
                      HeaderCase{"too_large", ZerosPng({16384, 16384}, 1), 0}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

}  // namespace
