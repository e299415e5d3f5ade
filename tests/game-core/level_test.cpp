// Level loading on small OBJ fixtures: boxes per mesh in order, the colour
// brightening, the shader hand-over and the failure cases, in a real window
// (the level goes to the GPU as it loads).
#include "core/level.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/shadow.h"
#include "expect_box.h"
#include "menu/menu.h"
#include "scratch_folder.h"
#include "test_window.h"

namespace fs = std::filesystem;

namespace {

[[maybe_unused]] const auto* const window = support::OpenTestWindow(320, 240, "game core level");

class LevelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = support::MakeScratchFolder("game-core-level");
        shadowShader.id = 4242;  // any marker: the loader must hand it to every material
    }
    void TearDown() override {
        SelectMap("");
        LoadSelectedMap();
        support::RemoveScratchFolder(dir_);
    }
    std::string Write(const std::string& name, const std::string& text) {
        fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    static void SelectMap(const std::string& path) {
        char* selected = GetSelectedMapPath();
        std::snprintf(selected, 512, "%s", path.c_str());
    }
    fs::path dir_;
};

// Three separate objects, the second and third sharing one material.
const char* kThreeBoxes =
    "mtllib boxes.mtl\n"
    "v 0 0 0\nv 2 0 0\nv 2 1 3\n"
    "v -5 -1 -2\nv -4 -1 -2\nv -4 6 -2\n"
    "v 10 10 10\nv 11 12 10\nv 10 12 13\n"
    "o first\nusemtl red\nf 1 2 3\n"
    "o second\nusemtl grey\nf 4 5 6\n"
    "o third\nusemtl grey\nf 7 8 9\n";
// Kd values sit a little above the byte so that either rounding of x 255 gives it.
const char* kBoxesMtl =
    "newmtl red\nKd 0.7139 0.7178 0.0\n"    // 182, 183, 0
    "newmtl grey\nKd 1.0 0.0022 0.3922\n";  // 255, 0, 100

struct Rgba {
    int r, g, b, a;
};

Rgba ColorOf(int material) {
    Color c = levelModel.materials[material].maps[MATERIAL_MAP_DIFFUSE].color;
    return {c.r, c.g, c.b, c.a};
}

TEST_F(LevelTest, OneBoxPerMeshInMeshOrder) {
    Write("boxes.mtl", kBoxesMtl);
    SelectMap(Write("boxes.obj", kThreeBoxes));
    LoadSelectedMap();

    ASSERT_TRUE(levelModelLoaded);
    ASSERT_EQ(levelModel.meshCount, 3);
    ASSERT_EQ(levelBlocks.size(), 3u);
    ExpectBox(levelBlocks[0], {0, 0, 0}, {2, 1, 3});
    ExpectBox(levelBlocks[1], {-5, -1, -2}, {-4, 6, -2});  // flat on z: zero thickness kept
    ExpectBox(levelBlocks[2], {10, 10, 10}, {11, 12, 13});
}

TEST_F(LevelTest, ColoursBrightenedOnceAndAlphaKept) {
    Write("boxes.mtl", kBoxesMtl);
    SelectMap(Write("boxes.obj", kThreeBoxes));

    // What the file gives before brightening, to be sure of the fixture.
    Model raw = LoadModel(GetSelectedMapPath());
    ASSERT_GE(raw.materialCount, 2);
    int red = -1, grey = -1;
    for (int i = 0; i < raw.materialCount; i++) {
        Color c = raw.materials[i].maps[MATERIAL_MAP_DIFFUSE].color;
        if (c.r == 182) red = i;
        if (c.r == 255 && c.b == 100) grey = i;
    }
    UnloadModel(raw);
    ASSERT_GE(red, 0);
    ASSERT_GE(grey, 0);

    for (int load = 0; load < 2; load++) {  // a second load starts again from the file
        LoadSelectedMap();
        ASSERT_TRUE(levelModelLoaded);
        Rgba r = ColorOf(red), g = ColorOf(grey);
        EXPECT_EQ(r.r, 254);
        EXPECT_EQ(r.g, 255);
        EXPECT_EQ(r.b, 0);
        EXPECT_EQ(r.a, 255);
        EXPECT_EQ(g.r, 255);
        EXPECT_EQ(g.g, 0);
        EXPECT_EQ(g.b, 140);
        EXPECT_EQ(levelBlocks.size(), 3u);
        for (int i = 0; i < levelModel.materialCount; i++)
            EXPECT_EQ(levelModel.materials[i].shader.id, 4242u);
    }
}

TEST_F(LevelTest, EveryMaterialGetsTheLitShaderAlsoWithoutMaterialFile) {
    SelectMap(Write("plain.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
    LoadSelectedMap();
    ASSERT_TRUE(levelModelLoaded);
    ASSERT_GE(levelModel.materialCount, 1);
    for (int i = 0; i < levelModel.materialCount; i++) {
        EXPECT_EQ(levelModel.materials[i].shader.id, 4242u);
        Rgba c = ColorOf(i);
        EXPECT_EQ(c.r, 255);  // the default white stays white
        EXPECT_EQ(c.g, 255);
        EXPECT_EQ(c.b, 255);
    }
}

TEST_F(LevelTest, NoLevelWhenTheMapCannotBeLoaded) {
    Write("boxes.mtl", kBoxesMtl);
    std::string good = Write("boxes.obj", kThreeBoxes);
    const std::string cases[] = {
        "",                               // nothing selected: releases and loads nothing
        (dir_ / "deleted.obj").string(),  // removed after the list was scanned
        Write("garbage.obj", std::string("\x7f\x45\x4c\x46\x00\x01\xff", 7)),
        Write("empty.obj", ""),
        Write("faceless.obj", "v 0 0 0\nv 1 0 0\n"),
        Write("text.obj", "this map has no faces\n"),
        dir_.string(),  // a folder
    };
    for (const std::string& bad : cases) {
        SCOPED_TRACE(bad);
        SelectMap(good);
        LoadSelectedMap();
        ASSERT_TRUE(levelModelLoaded);
        SelectMap(bad);
        LoadSelectedMap();
        EXPECT_FALSE(levelModelLoaded);
        EXPECT_TRUE(levelBlocks.empty());
        EXPECT_EQ(levelModel.meshCount, 0);
    }
}

// A mesh without vertices encloses nothing: it gives no box (its box would be
// a point at the origin, one the player could stand on), and a model of such
// meshes alone is no level.
TEST_F(LevelTest, MeshesWithoutVerticesGiveNoBox) {
    TakeLevelModel(LoadModelFromMesh(Mesh{}));
    EXPECT_FALSE(levelModelLoaded);
    EXPECT_TRUE(levelBlocks.empty());
    EXPECT_EQ(levelModel.meshCount, 0);

    // An empty mesh between two meshes of a loaded map.
    Write("boxes.mtl", kBoxesMtl);
    Model model = LoadModel(Write("boxes.obj", kThreeBoxes).c_str());
    ASSERT_EQ(model.meshCount, 3);
    // The loader's arrays come from malloc, as UnloadModel expects.
    model.meshes = static_cast<Mesh*>(std::realloc(model.meshes, 4 * sizeof(Mesh)));
    model.meshMaterial = static_cast<int*>(std::realloc(model.meshMaterial, 4 * sizeof(int)));
    ASSERT_TRUE(model.meshes != nullptr && model.meshMaterial != nullptr);
    std::memmove(model.meshes + 2, model.meshes + 1, 2 * sizeof(Mesh));
    std::memmove(model.meshMaterial + 2, model.meshMaterial + 1, 2 * sizeof(int));
    model.meshes[1] = Mesh{};
    model.meshMaterial[1] = 0;
    model.meshCount = 4;

    TakeLevelModel(model);
    ASSERT_TRUE(levelModelLoaded);
    ASSERT_EQ(levelBlocks.size(), 3u);
    ExpectBox(levelBlocks[0], {0, 0, 0}, {2, 1, 3});
    ExpectBox(levelBlocks[1], {-5, -1, -2}, {-4, 6, -2});
    ExpectBox(levelBlocks[2], {10, 10, 10}, {11, 12, 13});
}

}  // namespace
