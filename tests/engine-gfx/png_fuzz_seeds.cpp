// Seed corpus of the PNG fuzz target: small pictures of each colour type,
// a low depth, 16 bits, interlaced, with transparency, and one read as raw
// deflate after a CgBI chunk.
#include "fuzz_seeds.h"
#include "png_fixture.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    using png_fixture::ZerosPng;
    WriteSeed(argv[1], "rgba8.png", ZerosPng({3, 2}, 2 * (1 + 12)));
    WriteSeed(argv[1], "grey1_interlaced.png", ZerosPng({7, 5, 1, 0, true}, 22));
    WriteSeed(argv[1], "grey16.png", ZerosPng({3, 3, 16, 0}, 3 * (1 + 6)));
    WriteSeed(argv[1], "rgb8_interlaced.png", ZerosPng({2, 2, 8, 2, true}, 4 + 4 + 7));
    WriteSeed(argv[1], "grey_alpha16.png", ZerosPng({1, 1, 16, 4}, 1 + 4));
    std::string palette = ZerosPng({9, 2, 4, 3}, 2 * (1 + 5));
    std::string transparency;
    png_fixture::Chunk([&](const std::string& bytes) { transparency += bytes; }, "tRNS", "\x80");
    palette.insert(palette.find("IDAT") - 4, transparency);
    WriteSeed(argv[1], "palette4_transparent.png", palette);
    std::string cgbi;
    png_fixture::CgbiPng({128, 128}, 1, [&](const std::string& bytes) { cgbi += bytes; });
    WriteSeed(argv[1], "cgbi.png", cgbi);
    return 0;
}
