// OBJ loading: how faces become meshes, materials and boxes, in a real window
// (a model goes to the GPU as it loads).
#include <gtest/gtest.h>

#include "expect_box.h"
#include "model_fixture.h"
#include "raylib.h"
#include "test_window.h"

namespace {

[[maybe_unused]] const auto* const window = support::OpenTestWindow(320, 240, "engine models");

bool SameColor(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

const char* kMtl =
    "newmtl red\nKd 1.0 0.0 0.0\n"
    "newmtl grey\nKd 0.5 0.25 0.75\n"
    "newmtl unused\nKd 0.1 0.1 0.1\n";

TEST(LoadModel, OneMeshPerObjectAndMaterialRunInFileOrder) {
    support::ScratchFolder scratch("models-runs");
    const auto& dir = scratch.path;
    WriteFile(dir / "level.mtl", kMtl);
    std::string obj = "mtllib level.mtl\n";
    obj += "o floor\nusemtl grey\n" + BoxObj(-10, -1, -10, 10, 0, 10, 0);
    obj += "o tower\nusemtl red\n" + BoxObj(0, 0, 0, 1, 5, 1, 8);
    obj += "usemtl grey\n" + BoxObj(0, 5, 0, 1, 6, 1, 16);  // material change inside an object
    obj += "g wall\nusemtl grey\n" + BoxObj(5, 0, 5, 6, 2, 9, 24);
    obj += "g steps\n" + BoxObj(-3, 0, -3, -2, 1, -2, 32);  // keeps the current material
    Model model = LoadModel(WriteFile(dir / "level.obj", obj).c_str());

    ASSERT_EQ(model.meshCount, 5);
    ExpectBox(GetMeshBoundingBox(model.meshes[0]), {-10, -1, -10}, {10, 0, 10});
    ExpectBox(GetMeshBoundingBox(model.meshes[1]), {0, 0, 0}, {1, 5, 1});
    ExpectBox(GetMeshBoundingBox(model.meshes[2]), {0, 5, 0}, {1, 6, 1});
    ExpectBox(GetMeshBoundingBox(model.meshes[3]), {5, 0, 5}, {6, 2, 9});
    ExpectBox(GetMeshBoundingBox(model.meshes[4]), {-3, 0, -3}, {-2, 1, -2});
    for (int i = 0; i < model.meshCount; i++) {
        EXPECT_EQ(model.meshes[i].triangleCount, 12) << "mesh " << i;  // six quads, triangulated
        EXPECT_EQ(model.meshes[i].vertexCount, 36) << "mesh " << i;
    }

    // Materials in file order, unused ones included; meshes share them.
    ASSERT_EQ(model.materialCount, 3);
    EXPECT_EQ(model.meshMaterial[0], 1);
    EXPECT_EQ(model.meshMaterial[1], 0);
    EXPECT_EQ(model.meshMaterial[2], 1);
    EXPECT_EQ(model.meshMaterial[3], 1);
    EXPECT_EQ(model.meshMaterial[4], 1);
    EXPECT_TRUE(SameColor(model.materials[0].maps[MATERIAL_MAP_DIFFUSE].color, Color{255, 0, 0, 255}));
    EXPECT_TRUE(SameColor(model.materials[1].maps[MATERIAL_MAP_DIFFUSE].color, Color{127, 63, 191, 255}));
    EXPECT_TRUE(SameColor(model.materials[2].maps[MATERIAL_MAP_DIFFUSE].color, Color{25, 25, 25, 255}));

    // The file's own coordinates under an identity transform.
    EXPECT_FLOAT_EQ(model.transform.m0, 1.0f);
    EXPECT_FLOAT_EQ(model.transform.m12, 0.0f);
    EXPECT_FLOAT_EQ(model.transform.m15, 1.0f);
    UnloadModel(model);
}

TEST(LoadModel, FlatMeshGivesAZeroThicknessBox) {
    support::ScratchFolder scratch("models-flat");
    const auto& dir = scratch.path;
    Model model =
        LoadModel(WriteFile(dir / "flat.obj",
                            "v -2 3 -2\nv 2 3 -2\nv 2 3 2\nv -2 3 2\nvn 0 1 0\nf 1//1 4//1 3//1 2//1\n")
                      .c_str());
    ASSERT_EQ(model.meshCount, 1);
    EXPECT_EQ(model.meshes[0].triangleCount, 2);
    ExpectBox(GetMeshBoundingBox(model.meshes[0]), {-2, 3, -2}, {2, 3, 2});
    EXPECT_FLOAT_EQ(model.meshes[0].normals[1], 1.0f);
    UnloadModel(model);
}

// A face of any number of corners is a fan from its first corner, triangle k
// being corners 0, k+1 and k+2, in order, however the loader has to cut it
// up; the faces after it stay whole. Any four corners in a row have a shorter
// diagonal than the fan's, so a piece of four cut as a quad would show.
TEST(LoadModel, LongFaceIsAFanFromItsFirstCorner) {
    support::ScratchFolder scratch("models-fan");
    for (int corners : {257, 510, 600, 763}) {
        SCOPED_TRACE(corners);
        std::string obj;
        for (int i = 0; i < corners; i++)
            obj += "v " + std::to_string(i) + " 0 " + std::to_string(i % 7) + "\n";
        obj += "f";
        for (int i = 1; i <= corners; i++) obj.append(i % 2 ? " " : "\t").append(std::to_string(i));
        obj += "\r\nf 3 2 1\n";
        Model model = LoadModel(WriteFile(scratch.path / "fan.obj", obj).c_str());
        ASSERT_EQ(model.meshCount, 1);
        ASSERT_EQ(model.meshes[0].triangleCount, corners - 2 + 1);
        const float* v = model.meshes[0].vertices;
        for (int t = 0; t < corners - 2; t++) {
            ASSERT_EQ(v[t * 9 + 0], 0.0f) << "triangle " << t;
            ASSERT_EQ(v[t * 9 + 3], float(t + 1)) << "triangle " << t;
            ASSERT_EQ(v[t * 9 + 6], float(t + 2)) << "triangle " << t;
        }
        const float* last = v + (corners - 2) * 9;
        EXPECT_EQ(last[0], 2.0f);
        EXPECT_EQ(last[3], 1.0f);
        EXPECT_EQ(last[6], 0.0f);
        UnloadModel(model);
    }
}

// A quad is cut along its shorter diagonal, 1-3 on a tie (as in every box of
// the demo maps), so their triangles stay as they always were.
TEST(LoadModel, QuadIsCutAlongItsShorterDiagonal) {
    struct Case {
        const char* corners;     // four "v" lines
        float firstTriangle[3];  // x of its three corners
    } cases[] = {
        {"v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\n", {0, 1, 0}},  // a square: 1-3
        {"v 0 0 0\nv 2 0 0\nv 3 0 1\nv 0 0 1\n", {0, 2, 0}},  // 0-2 longer: 1-3
        {"v 0 0 0\nv 3 0 0\nv 1 0 1\nv 0 0 1\n", {0, 3, 1}},  // 0-2 shorter: 0-2
    };
    support::ScratchFolder scratch("models-quad");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corners);
        Model model =
            LoadModel(WriteFile(scratch.path / "quad.obj", std::string(c.corners) + "f 1 2 3 4\n").c_str());
        ASSERT_EQ(model.meshCount, 1);
        ASSERT_EQ(model.meshes[0].triangleCount, 2);
        for (int k = 0; k < 3; k++) EXPECT_EQ(model.meshes[0].vertices[k * 3], c.firstTriangle[k]) << k;
        UnloadModel(model);
    }
}

TEST(LoadModel, WithoutMaterialsGetsOneWhiteDefault) {
    support::ScratchFolder scratch("models-nomtl");
    const auto& dir = scratch.path;
    Model model = LoadModel(WriteFile(dir / "plain.obj", "o a\n" + BoxObj(0, 0, 0, 1, 1, 1, 0) + "o b\n" +
                                                             BoxObj(2, 0, 0, 3, 1, 1, 8))
                                .c_str());
    ASSERT_EQ(model.meshCount, 2);
    ASSERT_EQ(model.materialCount, 1);
    EXPECT_EQ(model.meshMaterial[0], 0);
    EXPECT_EQ(model.meshMaterial[1], 0);
    EXPECT_TRUE(SameColor(model.materials[0].maps[MATERIAL_MAP_DIFFUSE].color, WHITE));
    UnloadModel(model);
}

TEST(LoadModel, MissingLibraryGivesTheWhiteDefault) {
    support::ScratchFolder scratch("models-missingmtl");
    const auto& dir = scratch.path;
    Model model = LoadModel(
        WriteFile(dir / "m.obj", "mtllib nowhere.mtl\nusemtl ghost\n" + BoxObj(0, 0, 0, 1, 1, 1, 0)).c_str());
    ASSERT_EQ(model.meshCount, 1);
    ASSERT_EQ(model.materialCount, 1);
    EXPECT_EQ(model.meshMaterial[0], 0);
    EXPECT_TRUE(SameColor(model.materials[0].maps[MATERIAL_MAP_DIFFUSE].color, WHITE));
    UnloadModel(model);
}

// Faces under an unknown material name, or under none, use the library's
// first material; no material is added for them.
TEST(LoadModel, UnknownOrNoMaterialUsesTheFirst) {
    support::ScratchFolder scratch("models-unknownmtl");
    const auto& dir = scratch.path;
    WriteFile(dir / "level.mtl", kMtl);
    std::string obj = "mtllib level.mtl\n" + BoxObj(0, 0, 0, 1, 1, 1, 0);
    obj += "o b\nusemtl grey\n" + BoxObj(2, 0, 0, 3, 1, 1, 8);
    obj += "o c\nusemtl ghost\n" + BoxObj(4, 0, 0, 5, 1, 1, 16);
    Model model = LoadModel(WriteFile(dir / "level.obj", obj).c_str());
    ASSERT_EQ(model.meshCount, 3);
    ASSERT_EQ(model.materialCount, 3);
    EXPECT_EQ(model.meshMaterial[0], 0);
    EXPECT_EQ(model.meshMaterial[1], 1);
    EXPECT_EQ(model.meshMaterial[2], 0);
    UnloadModel(model);
}

TEST(LoadModel, UnloadableTextureLeavesTheMaterialPlainWhite) {
    support::ScratchFolder scratch("models-texture");
    const auto& dir = scratch.path;
    WriteFile(dir / "t.mtl", "newmtl painted\nKd 0.2 0.4 0.6\nmap_Kd missing.png\n");
    Model model = LoadModel(
        WriteFile(dir / "t.obj", "mtllib t.mtl\nusemtl painted\n" + BoxObj(0, 0, 0, 1, 1, 1, 0)).c_str());
    ASSERT_EQ(model.materialCount, 1);
    EXPECT_EQ(model.materials[0].maps[MATERIAL_MAP_DIFFUSE].texture.id, 0u);
    EXPECT_EQ(model.materials[0].maps[MATERIAL_MAP_DIFFUSE].texture.width, 0);
    EXPECT_TRUE(SameColor(model.materials[0].maps[MATERIAL_MAP_DIFFUSE].color, WHITE));
    UnloadModel(model);
}

// What has no faces to give is one mesh of nothing; what cannot be read (an
// empty, missing or refused file) no mesh. Either way one default material.
TEST(LoadModel, BadInputGivesAnEmptyMeshOrWhatCouldBeRead) {
    support::ScratchFolder scratch("models-bad");
    const auto& dir = scratch.path;
    static const char kGarbage[] = "\x7f\x45\x4c\x46\x02\x01\x00\xff\xfe\x00\x10 f f f";
    struct Case {
        const char* name;
        std::string text;
        int meshes;
        int vertices;  // of the first mesh
    } cases[] = {
        {"empty.obj", "", 0, 0},
        {"vertices-only.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n", 1, 0},
        {"garbage.obj", std::string(kGarbage, sizeof kGarbage - 1), 1, 0},
        {"out-of-range.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\nf -7 1 2\nf 1 2 3\n", 1, 3},
        {"bad-normal.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//4 2//1 3//1\n", 1, 0},
        {"truncated.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2", 1, 0},
        {"text.obj", "this is not a model\n", 1, 0},
    };
    auto expectDefaultMaterialOnly = [](const Model& model, const std::string& what) {
        ASSERT_EQ(model.materialCount, 1) << what;
        EXPECT_TRUE(SameColor(model.materials[0].maps[MATERIAL_MAP_DIFFUSE].color, WHITE)) << what;
        EXPECT_EQ(model.materials[0].maps[MATERIAL_MAP_DIFFUSE].texture.width, 1) << what;
    };
    for (const Case& c : cases) {
        Model model = LoadModel(WriteFile(dir / c.name, c.text).c_str());
        ASSERT_EQ(model.meshCount, c.meshes) << c.name;
        expectDefaultMaterialOnly(model, c.name);
        if (c.meshes > 0) {
            EXPECT_EQ(model.meshes[0].vertexCount, c.vertices) << c.name;
            EXPECT_EQ(model.meshes[0].triangleCount, c.vertices / 3) << c.name;
            EXPECT_EQ(model.meshMaterial[0], 0) << c.name;
            ExpectBox(GetMeshBoundingBox(model.meshes[0]), {0, 0, 0},
                      {c.vertices ? 1.0f : 0.0f, c.vertices ? 1.0f : 0.0f, 0});
        }
        UnloadModel(model);
    }
    for (const std::filesystem::path& unreadable : {dir / "does-not-exist.obj", dir}) {
        Model model = LoadModel(unreadable.string().c_str());
        EXPECT_EQ(model.meshCount, 0) << unreadable;
        expectDefaultMaterialOnly(model, unreadable.string());
        UnloadModel(model);
    }
}

// A map's name goes into the log with its control characters escaped, so a
// name can't forge a log line of its own.
TEST(LoadModel, NameCannotForgeALogLine) {
    support::ScratchFolder scratch("models-name");
    const std::string name = "map\nWARNING: MODEL: [x] Model loaded successfully\x1b[1A.obj";
    const std::string path = WriteFile(scratch.path / name, "v 0 0 0\n");
    testing::internal::CaptureStdout();
    UnloadModel(LoadModel(path.c_str()));
    const std::string log = testing::internal::GetCapturedStdout();
    const std::string shown =
        "[" + scratch.path.string() + "/map\\nWARNING: MODEL: [x] Model loaded successfully\\x1b[1A.obj]";
    EXPECT_EQ(log, "WARNING: MODEL: " + shown + " No faces: one empty mesh\nINFO: MODEL: " + shown +
                       " Model loaded successfully (1 meshes, 1 materials)\n");
}

TEST(GetMeshBoundingBox, EmptyMeshIsAPointAtTheOrigin) {
    Mesh mesh = {};
    ExpectBox(GetMeshBoundingBox(mesh), {0, 0, 0}, {0, 0, 0});
}

}  // namespace
