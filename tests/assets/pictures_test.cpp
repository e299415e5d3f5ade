#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "asset_files.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // always four channels
    const unsigned char* At(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

Picture Decode(const std::string& name) {
    std::vector<unsigned char> bytes = ReadBytes(PicturePath(name));
    Picture picture;
    int channels = 0;
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &picture.width, &picture.height, &channels, 4);
    if (pixels) {
        picture.rgba.assign(pixels, pixels + size_t(picture.width) * size_t(picture.height) * 4);
        stbi_image_free(pixels);
    }
    return picture;
}

float Luminance(const unsigned char* p) {
    return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f;
}

// Mean absolute difference of two columns over all rows and channels.
float ColumnDifference(const Picture& p, int a, int b) {
    double sum = 0;
    for (int y = 0; y < p.height; ++y)
        for (int c = 0; c < 3; ++c) sum += std::abs(int(p.At(a, y)[c]) - int(p.At(b, y)[c]));
    return float(sum / (p.height * 3.0));
}

}  // namespace

struct PictureCase {
    const char* name;
    int width, height;
    bool transparent;
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name;
}

class PictureFiles : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureFiles, DecodesAtItsSizeWithTheRightTransparency) {
    const PictureCase& c = GetParam();
    Picture picture = Decode(c.name);
    ASSERT_FALSE(picture.rgba.empty());
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    size_t clear = 0, opaque = 0;
    for (size_t i = 3; i < picture.rgba.size(); i += 4) {
        clear += picture.rgba[i] == 0;
        opaque += picture.rgba[i] == 255;
    }
    size_t pixels = picture.rgba.size() / 4;
    if (c.transparent) {
        EXPECT_EQ(picture.At(0, c.height - 1)[3], 0);
        EXPECT_EQ(picture.At(c.width - 1, c.height - 1)[3], 0);
        EXPECT_GT(clear, pixels / 5);
        EXPECT_GT(opaque, pixels / 10);  // enough ink to read
    } else {
        EXPECT_EQ(opaque, pixels);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureFiles,
                         testing::Values(PictureCase{"logo.png", 1000, 500, true},
                                         PictureCase{"die.png", 600, 200, true},
                                         PictureCase{"bc.png", 2048, 1024, false}),
                         [](const testing::TestParamInfo<PictureCase>& info) {
                             std::string name = info.param.name;
                             return name.substr(0, name.find('.'));
                         });

// The splash shows the logo at a fifth of its size, unfiltered: what is left
// of the title must still be balanced about the centre and legible.
TEST(Pictures, LogoTitleSurvivesTheFifthSizeSplash) {
    Picture logo = Decode("logo.png");
    ASSERT_EQ(logo.width, 1000);
    double inkX = 0, ink = 0;
    int red = 0;
    for (int y = 2; y < logo.height; y += 5)
        for (int x = 2; x < logo.width; x += 5) {
            const unsigned char* p = logo.At(x, y);
            if (p[3] < 128) continue;
            inkX += x;
            ink += 1;
            red += p[0] > 150 && p[1] < 90;
        }
    ASSERT_GT(ink, 0);
    EXPECT_NEAR(inkX / ink, logo.width / 2.0, logo.width * 0.03);
    EXPECT_GT(red, 200 * 100 / 20);  // the red title covers a good part of the small picture
}

TEST(Pictures, DeathBannerIsRedInTheMiddleAndFadesAtItsEnds) {
    Picture banner = Decode("die.png");
    ASSERT_EQ(banner.width, 600);
    int redInk = 0;
    for (int x = 0; x < banner.width; ++x) {
        const unsigned char* p = banner.At(x, banner.height / 2);
        redInk += p[3] > 200 && p[0] > 150 && p[1] < 80;
    }
    EXPECT_GT(redInk, banner.width / 4);
    for (int y = 0; y < banner.height; ++y) {
        EXPECT_EQ(banner.At(0, y)[3], 0);
        EXPECT_EQ(banner.At(banner.width - 1, y)[3], 0);
    }
}

// The menu scrolls the background left and tiles it: the seam between the
// last column and the first must look like any other pair of neighbours.
TEST(Pictures, BackgroundTilesWithoutASeam) {
    Picture sky = Decode("bc.png");
    ASSERT_EQ(sky.width, 2048);
    std::vector<float> neighbours;
    for (int x = 0; x + 1 < sky.width; ++x) neighbours.push_back(ColumnDifference(sky, x, x + 1));
    std::sort(neighbours.begin(), neighbours.end());
    float typical = neighbours[neighbours.size() * 95 / 100];
    EXPECT_LE(ColumnDifference(sky, sky.width - 1, 0), typical);
}

// The main screen writes its white title near the top of the window.
TEST(Pictures, BackgroundIsDarkBehindTheMenuTitle) {
    Picture sky = Decode("bc.png");
    ASSERT_EQ(sky.height, 1024);
    double sum = 0;
    int count = 0;
    for (int y = 80; y < 180; ++y)
        for (int x = 0; x < sky.width; x += 3, ++count) sum += Luminance(sky.At(x, y));
    EXPECT_LT(sum / count, 0.25);
}
