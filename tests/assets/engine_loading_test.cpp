// The generated content read by the engine itself, the way the game reads it:
// maps through LoadModel, pictures and the font as textures, sounds and music
// through the audio device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "asset_files.h"
#include "raylib.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

struct ObjObject {
    std::string material;
    Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
};

// The objects of a map, in file order, with their boxes and materials.
std::vector<ObjObject> ReadObjects(const fs::path& path) {
    std::vector<ObjObject> objects;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "o") {
            objects.emplace_back();
        } else if (kind == "v" && !objects.empty()) {
            Vector3 v{};
            words >> v.x >> v.y >> v.z;
            ObjObject& o = objects.back();
            o.min = {std::fmin(o.min.x, v.x), std::fmin(o.min.y, v.y), std::fmin(o.min.z, v.z)};
            o.max = {std::fmax(o.max.x, v.x), std::fmax(o.max.y, v.y), std::fmax(o.max.z, v.z)};
        } else if (kind == "usemtl" && !objects.empty()) {
            words >> objects.back().material;
        }
    }
    return objects;
}

std::map<std::string, Vector3> ReadDiffuseColours(const fs::path& path) {
    std::map<std::string, Vector3> colours;
    std::ifstream in(path);
    std::string line, current;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "newmtl") words >> current;
        if (kind == "Kd") words >> colours[current].x >> colours[current].y >> colours[current].z;
    }
    return colours;
}

class EngineLoading : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        SetTraceLogLevel(LOG_WARNING);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(320, 200, "assets");
    }
    static void TearDownTestSuite() { CloseWindow(); }
    void SetUp() override { ASSERT_TRUE(IsWindowReady()); }
};

}  // namespace

// The game turns every mesh into one solid box: each object of a map must
// come out as exactly one mesh, in file order, whose box is the object's.
TEST_F(EngineLoading, EveryMapObjectBecomesOneMeshWithItsBoxAndColour) {
    for (const char* name : {"training", "city", "skyway"}) {
        SCOPED_TRACE(name);
        std::vector<ObjObject> objects = ReadObjects(MapPath(std::string(name) + ".obj"));
        std::map<std::string, Vector3> colours = ReadDiffuseColours(MapPath(std::string(name) + ".mtl"));
        Model model = LoadModel(MapPath(std::string(name) + ".obj").c_str());
        ASSERT_EQ(model.meshCount, int(objects.size()));
        for (int i = 0; i < model.meshCount; ++i) {
            BoundingBox box = GetMeshBoundingBox(model.meshes[i]);
            const ObjObject& o = objects[size_t(i)];
            ASSERT_TRUE(box.min.x == o.min.x && box.min.y == o.min.y && box.min.z == o.min.z) << "mesh " << i;
            ASSERT_TRUE(box.max.x == o.max.x && box.max.y == o.max.y && box.max.z == o.max.z) << "mesh " << i;
            Color colour = model.materials[model.meshMaterial[i]].maps[0].color;
            Vector3 kd = colours.at(o.material);
            EXPECT_NEAR(colour.r, kd.x * 255.0f, 1.0f) << o.material;
            EXPECT_NEAR(colour.g, kd.y * 255.0f, 1.0f) << o.material;
            EXPECT_NEAR(colour.b, kd.z * 255.0f, 1.0f) << o.material;
        }
        UnloadModel(model);
    }
}

TEST_F(EngineLoading, PicturesAndFontLoadAsTextures) {
    struct {
        const char* name;
        int width, height;
    } pictures[] = {{"logo.png", 1000, 500}, {"die.png", 600, 200}, {"bc.png", 2048, 1024}};
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        Texture2D texture = LoadTexture(PicturePath(p.name).c_str());
        EXPECT_NE(texture.id, 0u);
        EXPECT_EQ(texture.width, p.width);
        EXPECT_EQ(texture.height, p.height);
        UnloadTexture(texture);
    }
    Font font = LoadFont((AssetRoot() / "Font1.ttf").c_str());
    EXPECT_NE(font.texture.id, 0u);
    EXPECT_GT(MeasureTextEx(font, "QUORLEN", 65, 2).x, 100.0f);
    UnloadFont(font);
}

TEST(EnginePictures, DecodeToTheSamePixelsAsStbImage) {
    for (const char* name : {"logo.png", "die.png", "bc.png"}) {
        SCOPED_TRACE(name);
        std::vector<unsigned char> bytes = ReadBytes(PicturePath(name));
        int width = 0, height = 0, channels = 0;
        unsigned char* expected =
            stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 0);
        ASSERT_NE(expected, nullptr);
        Image image = LoadImage(PicturePath(name).c_str());
        ASSERT_NE(image.data, nullptr);
        EXPECT_EQ(image.width, width);
        EXPECT_EQ(image.height, height);
        const bool sameSize = image.width == width && image.height == height;
        EXPECT_TRUE(sameSize && std::memcmp(image.data, expected, size_t(width) * height * channels) == 0);
        UnloadImage(image);
        stbi_image_free(expected);
    }
}

TEST(EngineAudio, SoundsAndMusicLoadOnTheDevice) {
    InitAudioDevice();
    ASSERT_TRUE(IsAudioDeviceReady());
    for (const char* name : {"die.wav", "grap.wav", "damage.wav", "click.wav"}) {
        SCOPED_TRACE(name);
        WavInfo wav = ParseWav(ReadBytes(SoundPath(name)));
        Sound sound = LoadSound(SoundPath(name).c_str());
        EXPECT_EQ(sound.frameCount, wav.samples.size() / 2);
        UnloadSound(sound);
    }
    for (const char* name : {"music.wav", "city.wav", "pause.wav"}) {
        SCOPED_TRACE(name);
        WavInfo wav = ParseWav(ReadBytes(SoundPath(name)));
        Music music = LoadMusicStream(SoundPath(name).c_str());
        EXPECT_EQ(music.frameCount, wav.samples.size() / 2);
        EXPECT_TRUE(music.looping);
        UnloadMusicStream(music);
    }
    CloseAudioDevice();
}
