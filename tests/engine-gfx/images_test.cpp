// Images and textures: loaders on a corpus of broken files, export and reload,
// reading the screen back.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "gfx_fixture.h"
#include "png_fixture.h"
#include "raylib.h"
#include "scratch_folder.h"

using namespace gfxtest;

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::vector<unsigned char>& data) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), data.size());
}

std::vector<unsigned char> Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), {});
}

// A PNG signature and header chunk claiming the given size, and nothing else.
std::vector<unsigned char> PngHeader(uint32_t width, uint32_t height) {
    std::vector<unsigned char> d = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A,
                                    0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) d.push_back((v >> shift) & 0xFF);
    for (unsigned char b : {8, 6, 0, 0, 0, 0, 0, 0, 0}) d.push_back(b);  // depth, RGBA, flags, CRC
    return d;
}

void WritePng(const fs::path& path, const std::string& data) {
    Write(path, std::vector<unsigned char>(data.begin(), data.end()));
}

// The file with an empty image data chunk put in before its first one.
std::vector<unsigned char> WithEmptyImageData(std::vector<unsigned char> png) {
    const unsigned char empty[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};  // with its CRC
    const unsigned char idat[] = {'I', 'D', 'A', 'T'};
    auto at = std::search(png.begin(), png.end(), std::begin(idat), std::end(idat)) - 4;
    png.insert(at, std::begin(empty), std::end(empty));
    return png;
}

class ImageFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir = support::MakeScratchFolder("engine-gfx-images");
        Image good = GenImageColor(8, 4, Color{10, 20, 30, 255});
        ASSERT_TRUE(ExportImage(good, (dir / "good.png").c_str()));
        std::vector<unsigned char> png = Read(dir / "good.png");
        Write(dir / "empty.png", {});
        Write(dir / "truncated.png", std::vector<unsigned char>(png.begin(), png.begin() + png.size() / 2));
        Write(dir / "signature-only.png", std::vector<unsigned char>(png.begin(), png.begin() + 8));
        Write(dir / "text.png", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e', '\n'});
        Write(dir / "huge.png", PngHeader(100000, 100000));
        Write(dir / "wide.png", PngHeader(1u << 20, 1));
        Write(dir / "negative.png", PngHeader(0x80000000u, 0x80000000u));
        Write(dir / "many-pixels.png", PngHeader(16000, 16000));
        Write(dir / "png-named-wav.wav", png);
        Write(dir / "truncated.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F'});
        fs::create_directories(dir / "folder.png");
        Write(dir / "empty-first-image-data.png", WithEmptyImageData(png));
        ASSERT_TRUE(ExportImage(good, (dir / "jpeg.jpg").c_str()));
        fs::rename(dir / "jpeg.jpg", dir / "jpeg-named.png");
        WritePng(dir / "inflates-past-header.png", png_fixture::ZerosPng({2, 2}, 2 * (1 + 8) + 1));
        UnloadImage(good);
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }
    static fs::path dir;
};
fs::path ImageFiles::dir;

// The 8 x 4 picture the good file holds, its last pixel (10, 20, 30).
void ExpectTheGoodPicture(const fs::path& path) {
    Image image = LoadImage(path.c_str());
    ASSERT_NE(image.data, nullptr);
    EXPECT_EQ(image.width, 8);
    EXPECT_EQ(image.height, 4);
    Color c = GetImageColor(image, 7, 3);
    EXPECT_EQ(c.r, 10);
    EXPECT_EQ(c.g, 20);
    EXPECT_EQ(c.b, 30);
    UnloadImage(image);
}

TEST_F(ImageFiles, AGoodFileLoadsAsImageAndTexture) {
    ExpectTheGoodPicture(dir / "good.png");
    Texture2D texture = LoadTexture((dir / "good.png").c_str());
    EXPECT_NE(texture.id, 0u);
    EXPECT_EQ(texture.width, 8);
    EXPECT_EQ(texture.height, 4);
    UnloadTexture(texture);
}

TEST_F(ImageFiles, AnEmptyImageDataChunkChangesNothing) {
    ExpectTheGoodPicture(dir / "empty-first-image-data.png");
}

// Image data of exactly the size the header gives loads; data that inflates
// further is refused once it outgrows the decoder's inflate buffer. That
// buffer starts at the size the decoder expects: exact but for interlaced
// pictures, whose passes take more rows and so double it once or more. The
// sizes are worked out by hand: rows of each interlace pass, each row with
// its filter byte.
struct PngLayout {
    const char* name;
    png_fixture::Header header;
    std::uint64_t dataBytes, refusedBytes;
};

void PrintTo(const PngLayout& layout, std::ostream* os) {
    *os << layout.name;
}

class PngLayouts : public ImageFiles, public ::testing::WithParamInterface<PngLayout> {};

TEST_P(PngLayouts, LoadWithTheirExactDataAndNotPastTheDecodersBuffer) {
    const PngLayout& layout = GetParam();
    const fs::path exact = dir / (std::string(layout.name) + ".png");
    const fs::path more = dir / (std::string(layout.name) + "-more.png");
    WritePng(exact, png_fixture::ZerosPng(layout.header, layout.dataBytes));
    WritePng(more, png_fixture::ZerosPng(layout.header, layout.refusedBytes));
    Image image = LoadImage(exact.c_str());
    EXPECT_NE(image.data, nullptr);
    EXPECT_EQ(image.width, int(layout.header.width));
    EXPECT_EQ(image.height, int(layout.header.height));
    UnloadImage(image);
    std::string log = CaptureLog([&] { image = LoadImage(more.c_str()); });
    EXPECT_EQ(image.data, nullptr);
    EXPECT_NE(log.find("inflates beyond its header"), std::string::npos) << log;
    UnloadImage(image);
}

// Interlaced: grey1 expects 5 rows of 1 byte and 5 filter bytes (10, doubled
// to 40); rgb8 2 rows of 6 bytes and 2 filter bytes (14, doubled to 28).
INSTANTIATE_TEST_SUITE_P(Layouts, PngLayouts,
                         ::testing::Values(PngLayout{"rgba8", {3, 2}, 2 * (1 + 12), 2 * (1 + 12) + 1},
                                           PngLayout{"grey1_interlaced", {7, 5, 1, 0, true}, 22, 41},
                                           PngLayout{"grey16", {3, 3, 16, 0}, 3 * (1 + 6), 3 * (1 + 6) + 1},
                                           PngLayout{"palette4", {9, 2, 4, 3}, 2 * (1 + 5), 2 * (1 + 5) + 1},
                                           PngLayout{"rgb8_interlaced", {2, 2, 8, 2, true}, 4 + 4 + 7, 29},
                                           PngLayout{"grey_alpha16", {1, 1, 16, 4}, 1 + 4, 1 + 4 + 1}),
                         [](const ::testing::TestParamInfo<PngLayout>& info) { return info.param.name; });

// The decoder itself holds the data to the header, whichever way it reads
// it: a CgBI chunk makes it read the image data as raw deflate, where this
// file's data, which inflates to less than the header's size as zlib, inflates
// to 67 MB.
TEST_F(ImageFiles, DataReadAsRawDeflateIsHeldToTheHeaderToo) {
    const fs::path path = dir / "cgbi.png";
    std::string png;
    png_fixture::CgbiPng({128, 128}, 1, [&](const std::string& bytes) { png += bytes; });
    WritePng(path, png);
    Image image{};
    std::string log = CaptureLog([&] { image = LoadImage(path.c_str()); });
    EXPECT_EQ(image.data, nullptr);
    EXPECT_NE(log.find("WARNING: IMAGE: Failed to load image data: image data inflates beyond its header"),
              std::string::npos)
        << log;
    UnloadImage(image);
}

class BrokenImages : public ImageFiles, public ::testing::WithParamInterface<const char*> {};

TEST_P(BrokenImages, GiveNoDataNoTextureAndAWarning) {
    std::string path = (dir / GetParam()).string();
    Image image{};
    std::string log = CaptureLog([&] { image = LoadImage(path.c_str()); });
    EXPECT_EQ(image.data, nullptr);
    EXPECT_FALSE(IsImageValid(image));
    EXPECT_NE(log.find("WARNING: "), std::string::npos) << log;
    UnloadImage(image);  // harmless on a failed image

    Texture2D texture{};
    log = CaptureLog([&] { texture = LoadTexture(path.c_str()); });
    EXPECT_EQ(texture.id, 0u);
    EXPECT_NE(log.find("WARNING: "), std::string::npos) << log;
    UnloadTexture(texture);
}

INSTANTIATE_TEST_SUITE_P(Corpus, BrokenImages,
                         ::testing::Values("missing.png", "empty.png", "truncated.png", "signature-only.png",
                                           "text.png", "huge.png", "wide.png", "negative.png",
                                           "many-pixels.png", "png-named-wav.wav", "truncated.jpg",
                                           "folder.png", "jpeg-named.png", "inflates-past-header.png"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!isalnum((unsigned char)c)) c = '_';
                             return name;
                         });

TEST_F(ImageFiles, ExportFailsWithAWarningWhereItCannotWrite) {
    Image image = GenImageColor(2, 2, RED);
    std::string log = CaptureLog([&] {
        EXPECT_FALSE(ExportImage(image, (dir / "no-such-folder" / "x.png").c_str()));
        EXPECT_FALSE(ExportImage(image, (dir / "x.unknown").c_str()));
        EXPECT_FALSE(ExportImage(Image{}, (dir / "empty-image.png").c_str()));
    });
    EXPECT_NE(log.find("WARNING: "), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "empty-image.png"));
    UnloadImage(image);
}

TEST(ImagePixels, OutOfBoundsReadsBlank) {
    Image image = GenImageColor(2, 2, RED);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
        Color c = GetImageColor(image, x, y);
        EXPECT_EQ(c.a, 0) << x << "," << y;
    }
    EXPECT_EQ(GetImageColor(Image{}, 0, 0).a, 0);
    UnloadImage(image);
    Image empty = GenImageColor(0, 5, RED);
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, 5);
    EXPECT_FALSE(IsImageValid(empty));
    EXPECT_EQ(GetImageColor(empty, 0, 0).a, 0);
    UnloadImage(empty);
    EXPECT_EQ(GenImageColor(-1, 5, RED).data, nullptr);
    EXPECT_EQ(LoadTextureFromImage(Image{}).id, 0u);
}

TEST(Screen, ReadsBackTopDownAtWindowSize) {
    Image shot = DrawFrame([] { DrawRectangle(0, 0, 10, 10, RED); });
    ASSERT_NE(shot.data, nullptr);
    EXPECT_EQ(shot.width, WIDTH);
    EXPECT_EQ(shot.height, HEIGHT);
    EXPECT_EQ(GetImageColor(shot, 0, 0).r, 230);
    EXPECT_EQ(GetImageColor(shot, 0, HEIGHT - 1).r, 0);
    EXPECT_EQ(GetImageColor(shot, 5, 5).a, 255);
    UnloadImage(shot);
}

TEST(Screen, ExportedScreenshotReloadsIdentically) {
    fs::path dir = support::MakeScratchFolder("engine-gfx-images");
    Image shot = DrawFrame([] {
        DrawRectangle(100, 50, 30, 20, Color{12, 34, 56, 255});
        DrawCircle(400, 200, 50, Color{200, 100, 0, 255});
    });
    std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(ExportImage(shot, path.c_str()));
    Image back = LoadImage(path.c_str());
    ASSERT_NE(back.data, nullptr);
    ASSERT_EQ(back.width, shot.width);
    ASSERT_EQ(back.format, shot.format);
    EXPECT_EQ(memcmp(back.data, shot.data, (size_t)shot.width * shot.height * 4), 0);
    UnloadImage(back);
    UnloadImage(shot);
    fs::remove_all(dir);
}

}  // namespace

GFX_TEST_MAIN()
