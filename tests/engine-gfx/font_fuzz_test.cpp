// Hostile fonts through the real LoadFont/LoadFontEx path, on a real window:
// a bounded, seeded mutation fuzzer over the bundled font, a known crashing
// mutant, and fonts of a handful of bytes. Each font either loads or fails
// cleanly (texture id 0, a WARNING line); none may crash, hang or overrun
// (the sanitizer build runs this too).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "gfx_fixture.h"
#include "scratch_folder.h"

using namespace gfxtest;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes ReadAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FontFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = support::MakeScratchFolder("engine-gfx-fonts");
        original = ReadAll(BUNDLED_FONT);
        ASSERT_GT(original.size(), 642335u) << BUNDLED_FONT;
    }
    void TearDown() override { support::RemoveScratchFolder(dir); }
    // Loads `bytes` as a font file; true when it loaded. A failure must look like any failed load.
    bool Load(const Bytes& bytes, std::string* log = nullptr) {
        std::string path = (dir / "Font1.ttf").string();
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
        Font font{};
        std::string captured = CaptureLog([&] { font = LoadFontEx(path.c_str(), 32, nullptr, 0); });
        if (log) *log = captured;
        bool loaded = IsFontValid(font);
        if (loaded) {
            Vector2 size = MeasureTextEx(font, "SELECT MAP", 32, 2);
            EXPECT_GE(size.x, 0.0f);
        } else {
            EXPECT_EQ(font.texture.id, 0u);
            EXPECT_NE(captured.find("WARNING: FONT: ["), std::string::npos) << captured;
        }
        UnloadFont(font);
        return loaded;
    }
    fs::path dir;
    Bytes original;
};

TEST_F(FontFiles, TheBundledFontLoads) {
    EXPECT_TRUE(Load(original));
}

// Four bytes that sent stb_truetype's glyph code into endless recursion.
TEST_F(FontFiles, KnownCrashingMutantIsRefused) {
    Bytes mutant = original;
    for (auto [at, value] : {std::pair{167, 212}, {611, 255}, {641774, 255}, {642335, 156}})
        mutant[at] = (unsigned char)value;
    std::string log;
    EXPECT_FALSE(Load(mutant, &log));
    EXPECT_NE(log.find("not a readable TrueType font"), std::string::npos) << log;
}

TEST_F(FontFiles, FontsOfAFewBytesFail) {
    for (size_t size = 0; size <= 12; size++) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(Load(Bytes(original.begin(), original.begin() + (long)size)));
        EXPECT_FALSE(Load(Bytes(size, 0xFF)));
    }
}

// The regions worth aiming at: the table directory, each small table, and the
// start of glyf and loca (where the low glyph ids of ASCII live); plus anywhere.
std::vector<std::pair<size_t, size_t>> Regions(const Bytes& font) {
    auto u16 = [&](size_t at) { return size_t(font[at] << 8 | font[at + 1]); };
    auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
    size_t tables = u16(4);
    std::vector<std::pair<size_t, size_t>> regions = {{0, font.size()}, {0, 12 + 16 * tables}};
    for (size_t i = 0; i < tables; i++) {
        size_t record = 12 + 16 * i, offset = u32(record + 8), length = u32(record + 12);
        std::string tag(reinterpret_cast<const char*>(&font[record]), 4);
        if (tag == "glyf" || tag == "loca") length = std::max<size_t>(length / 16, 1);
        if (length > 0 && offset + length <= font.size()) regions.push_back({offset, length});
    }
    return regions;
}

TEST_F(FontFiles, SeededMutantsLoadOrFailCleanly) {
    const char* setting = std::getenv("QUORLEN_FONT_FUZZ_ITERATIONS");
    const int iterations = setting ? std::atoi(setting) : 1000;
    std::mt19937 random(20240517);
    auto regions = Regions(original);
    const unsigned char interesting[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
    int loaded = 0, refused = 0;
    for (int i = 0; i < iterations; i++) {
        Bytes mutant = original;
        int changes = 1 + (int)(random() % 4);
        for (int c = 0; c < changes; c++) {
            auto [start, length] = regions[random() % regions.size()];
            size_t at = start + random() % length;
            mutant[at] = random() % 2 ? interesting[random() % sizeof interesting] : (unsigned char)random();
        }
        if (random() % 16 == 0) mutant.resize(random() % mutant.size());
        SCOPED_TRACE("mutant " + std::to_string(i));
        (Load(mutant) ? loaded : refused)++;
        if (HasFailure()) break;
    }
    std::printf("%d mutants: %d loaded, %d refused\n", iterations, loaded, refused);
    // Both outcomes occur, so the mutations reach past the first check and into the loader.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace

GFX_TEST_MAIN()
