// The decoded size a PNG's header claims, read without decoding, against the
// picture LoadImageFromMemory makes of the same bytes; and the allocators the
// decoder takes its memory from, held to the budget of the decode running.
#include "png_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "png_fixture.h"
#include "raylib.h"

namespace {

// The file with a chunk put in before its first image data chunk, or after
// its last one.
std::string WithChunk(const std::string& png, const char* type, const std::string& body, bool afterData) {
    std::string chunk;
    png_fixture::Chunk([&](const std::string& bytes) { chunk += bytes; }, type, body);
    const std::size_t at = afterData ? png.rfind("IEND") - 4 : png.find("IDAT") - 4;
    return png.substr(0, at) + chunk + png.substr(at);
}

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
    std::uint64_t decodedBytes;  // width x height x channels, by hand
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.name;
}

class PngHeaders : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PngHeaders, ClaimWhatTheDecoderGives) {
    const HeaderCase& c = GetParam();
    const auto* bytes = reinterpret_cast<const unsigned char*>(c.png.data());
    EXPECT_EQ(engine::png::DecodedBytes(bytes, c.png.size()), c.decodedBytes);
    Image image = LoadImageFromMemory(".png", bytes, int(c.png.size()));
    EXPECT_EQ(std::uint64_t(image.width) * image.height * BytesPerPixel(image.format), c.decodedBytes);
    UnloadImage(image);
}

using png_fixture::ZerosPng;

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

// The size cap, from the header alone: 4096x4096 at 16 bits with alpha fits
// (8 bits a channel when decoded), a row more does not.
TEST(PngCap, FitsTheLargest16BitPictureAndNoMore) {
    for (const auto& [height, decoded] : {std::pair{4096u, 4096ull * 4096 * 4}, {4097u, 0ull}}) {
        const std::string png = ZerosPng({4096, height, 16, 6}, 1);
        EXPECT_EQ(engine::png::DecodedBytes(reinterpret_cast<const unsigned char*>(png.data()), png.size()),
                  decoded);
    }
}

// Every colour type at every depth it has, plain and interlaced, small and
// large: with exactly its data, each loads, as the size its header claims.
TEST(PngLayouts, EveryKindLoadsWithinItsBudget) {
    const struct {
        int colourType, depth, channels;
    } kinds[] = {{0, 1, 1}, {0, 2, 1}, {0, 4, 1}, {0, 8, 1}, {0, 16, 1}, {2, 8, 3}, {2, 16, 3}, {3, 1, 3},
                 {3, 2, 3}, {3, 4, 3}, {3, 8, 3}, {4, 8, 2}, {4, 16, 2}, {6, 8, 4}, {6, 16, 4}};
    for (const auto& kind : kinds)
        for (const auto& [width, height] : {std::pair{1u, 1u}, {7u, 5u}, {1000u, 500u}})
            for (bool interlaced : {false, true}) {
                const png_fixture::Header header{width, height, kind.depth, kind.colourType, interlaced};
                SCOPED_TRACE(testing::Message()
                             << "colour type " << kind.colourType << ", depth " << kind.depth << ", " << width
                             << "x" << height << (interlaced ? " interlaced" : ""));
                const std::string png = ZerosPng(header, png_fixture::ExactDataBytes(header));
                const auto* bytes = reinterpret_cast<const unsigned char*>(png.data());
                Image image = LoadImageFromMemory(".png", bytes, int(png.size()));
                EXPECT_NE(image.data, nullptr);
                EXPECT_EQ(std::uint64_t(image.width) * image.height * BytesPerPixel(image.format),
                          std::uint64_t(width) * height * kind.channels);
                EXPECT_EQ(engine::png::DecodedBytes(bytes, png.size()),
                          std::uint64_t(width) * height * kind.channels);
                UnloadImage(image);
            }
}

// The allocators on their own, as the decoder calls them.
TEST(DecodeBudget, HoldsEveryAllocationOfTheDecodeRunning) {
    using namespace engine::png;
    EXPECT_EQ(Allocate(16), nullptr);  // no decode open
    std::string refusal;
    void* kept = DecodeWithin(
        Budget{1000, 100},
        [] {
            void* first = Allocate(600);
            EXPECT_NE(first, nullptr);
            EXPECT_EQ(Allocate(401), nullptr);  // past the total with the first held
            // The inflate buffer (allocated, then grown) grows to its own bound only.
            void* grown = Reallocate(Allocate(50), 100);
            EXPECT_NE(grown, nullptr);
            EXPECT_EQ(Reallocate(grown, 101), nullptr);
            Release(grown);
            Release(first);
            // The compressed copy (grown from nothing) is held to the total only.
            void* copy = Reallocate(Reallocate(nullptr, 200), 400);
            EXPECT_NE(copy, nullptr);
            EXPECT_EQ(Reallocate(copy, 601), nullptr);  // the old block and the new at once
            return copy;
        },
        &refusal);
    ASSERT_NE(kept, nullptr);
    std::free(kept);  // the caller's, as a decoded picture is
    EXPECT_EQ(Allocate(16), nullptr);

    // Refused, as the decoder sees it: its block stays, for it to free.
    auto outgrow = [] {
        void* block = Allocate(50);
        void* grown = Reallocate(block, 101);
        Release(grown ? grown : block);
        return grown;
    };
    EXPECT_EQ(DecodeWithin(Budget{1000, 100}, outgrow, &refusal), nullptr);
    EXPECT_EQ(refusal, "image data inflates beyond its header");
    EXPECT_EQ(DecodeWithin(
                  Budget{1000, 100}, [] { return Allocate(1001); }, &refusal),
              nullptr);
    EXPECT_EQ(refusal, "decoding needs more memory than its header allows");
}

}  // namespace
