#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "asset_files.h"

#define TINYOBJLOADER_IMPLEMENTATION
#include <tiny_obj_loader.h>

namespace {

struct Box {
    std::string name;
    std::array<float, 3> min, max;
};

// Facts of play the maps must suit.
const float kSpawnX = 0, kSpawnY = 5, kSpawnZ = 0;
const float kHalfWidth = 0.8f, kHeight = 1.8f;

bool Overlap(const Box& a, const Box& b) {  // positive volume, touching excluded
    for (int axis = 0; axis < 3; ++axis)
        if (a.max[axis] <= b.min[axis] || b.max[axis] <= a.min[axis]) return false;
    return true;
}

struct LoadedMap {
    tinyobj::ObjReader reader;
    std::vector<Box> boxes;
};

// Reads a map the way the game's loader does, but without cutting faces into
// triangles, and checks, shape by shape, that each object is one closed
// axis-aligned box written as triangles only, winding outward.
void LoadBoxes(const std::string& name, LoadedMap& map) {
    tinyobj::ObjReaderConfig config;
    config.triangulate = false;
    ASSERT_TRUE(map.reader.ParseFromFile(MapPath(name + ".obj").string(), config)) << map.reader.Error();
    ASSERT_TRUE(map.reader.Warning().empty()) << map.reader.Warning();
    const tinyobj::attrib_t& attrib = map.reader.GetAttrib();
    const auto& materials = map.reader.GetMaterials();
    ASSERT_FALSE(materials.empty());
    for (const tinyobj::shape_t& shape : map.reader.GetShapes()) {
        SCOPED_TRACE(shape.name);
        const tinyobj::mesh_t& mesh = shape.mesh;
        for (size_t f = 0; f < mesh.num_face_vertices.size(); ++f)
            ASSERT_EQ(mesh.num_face_vertices[f], 3) << "face " << f << " is not a triangle";
        ASSERT_EQ(mesh.num_face_vertices.size(), 12u);
        ASSERT_EQ(mesh.indices.size(), 36u);
        Box box{shape.name, {1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
        std::set<int> corners;
        for (const tinyobj::index_t& index : mesh.indices) {
            corners.insert(index.vertex_index);
            for (int axis = 0; axis < 3; ++axis) {
                float v = attrib.vertices[size_t(index.vertex_index) * 3 + size_t(axis)];
                box.min[axis] = std::min(box.min[axis], v);
                box.max[axis] = std::max(box.max[axis], v);
            }
        }
        ASSERT_EQ(corners.size(), 8u);
        for (int axis = 0; axis < 3; ++axis) ASSERT_GT(box.max[axis], box.min[axis]);
        std::set<int> cornerCodes;
        for (int corner : corners) {
            int code = 0;
            for (int axis = 0; axis < 3; ++axis) {
                float v = attrib.vertices[size_t(corner) * 3 + size_t(axis)];
                ASSERT_TRUE(v == box.min[axis] || v == box.max[axis]) << "corner off the box";
                code |= (v == box.max[axis]) << axis;
            }
            cornerCodes.insert(code);
        }
        ASSERT_EQ(cornerCodes.size(), 8u);
        float centre[3];
        for (int axis = 0; axis < 3; ++axis) centre[axis] = (box.min[axis] + box.max[axis]) / 2;
        std::map<std::pair<int, int>, int> edges;  // corner to corner, as the triangles run
        for (size_t f = 0; f < 12; ++f) {
            ASSERT_TRUE(mesh.material_ids[f] >= 0 && size_t(mesh.material_ids[f]) < materials.size());
            ASSERT_EQ(mesh.material_ids[f], mesh.material_ids[0]) << "one material per box";
            float p[3][3], triangleCentre[3] = {0, 0, 0};
            for (int k = 0; k < 3; ++k)
                for (int axis = 0; axis < 3; ++axis) {
                    p[k][axis] = attrib.vertices[size_t(mesh.indices[f * 3 + size_t(k)].vertex_index) * 3 +
                                                 size_t(axis)];
                    triangleCentre[axis] += p[k][axis] / 3;
                }
            float a[3], b[3], cross[3], outward[3];
            for (int axis = 0; axis < 3; ++axis) {
                a[axis] = p[1][axis] - p[0][axis];
                b[axis] = p[2][axis] - p[0][axis];
                outward[axis] = triangleCentre[axis] - centre[axis];
            }
            cross[0] = a[1] * b[2] - a[2] * b[1];
            cross[1] = a[2] * b[0] - a[0] * b[2];
            cross[2] = a[0] * b[1] - a[1] * b[0];
            float windingDot = 0;
            for (int axis = 0; axis < 3; ++axis) windingDot += cross[axis] * outward[axis];
            EXPECT_GT(windingDot, 0) << "triangle " << f << " winds inward";
            int facingAxes = (cross[0] != 0) + (cross[1] != 0) + (cross[2] != 0);
            EXPECT_EQ(facingAxes, 1) << "triangle " << f << " is not on a face";
            for (int k = 0; k < 3; ++k)
                ++edges[{mesh.indices[f * 3 + size_t(k)].vertex_index,
                         mesh.indices[f * 3 + size_t(k + 1) % 3].vertex_index}];
            float crossLength = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]);
            for (int k = 0; k < 3; ++k) {
                const tinyobj::index_t& corner = mesh.indices[f * 3 + size_t(k)];
                ASSERT_GE(corner.normal_index, 0) << "triangle " << f << " corner " << k << " has no normal";
                const float* n = &attrib.normals[size_t(corner.normal_index) * 3];
                float alongFacing = 0, normalLength = 0;
                for (int axis = 0; axis < 3; ++axis) {
                    alongFacing += n[axis] * cross[axis] / crossLength;
                    normalLength += n[axis] * n[axis];
                }
                EXPECT_FLOAT_EQ(alongFacing, 1.0f) << "triangle " << f << " corner " << k << " normal";
                EXPECT_FLOAT_EQ(normalLength, 1.0f);
            }
        }
        // Closed, and wound one way throughout: every edge is run once each way,
        // so no face is left open or covered twice.
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second;
            EXPECT_TRUE(edges.count({edge.second, edge.first}))
                << "edge " << edge.first << "-" << edge.second;
        }
        map.boxes.push_back(box);
    }
}

}  // namespace

struct MapCase {
    const char* name;
    size_t minBoxes;
    float highestTopAtLeast;  // something worth the web hook
    bool hasFatalDrop;        // somewhere to fall below -30
};

void PrintTo(const MapCase& c, std::ostream* out) {
    *out << c.name;
}

class MapFiles : public testing::TestWithParam<MapCase> {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadBoxes(GetParam().name, map));
        ASSERT_GE(map.boxes.size(), GetParam().minBoxes);
    }
    LoadedMap map;
};

TEST_P(MapFiles, EveryMaterialHasAVisibleColour) {
    for (const tinyobj::material_t& m : map.reader.GetMaterials()) {
        SCOPED_TRACE(m.name);
        // The level is lit by a red sun: the red channel must carry the colour.
        EXPECT_GT(m.diffuse[0], 0.1f);
        EXPECT_LE(std::max({m.diffuse[0], m.diffuse[1], m.diffuse[2]}), 1.0f);
    }
}

TEST_P(MapFiles, SpawnStandsClearAboveASafeFloor) {
    Box player{"player",
               {kSpawnX - kHalfWidth, kSpawnY, kSpawnZ - kHalfWidth},
               {kSpawnX + kHalfWidth, kSpawnY + kHeight, kSpawnZ + kHalfWidth}};
    float floorTop = -1e9f;
    for (const Box& box : map.boxes) {
        EXPECT_FALSE(Overlap(player, box)) << box.name << " blocks the spawn";
        bool under = box.min[0] < player.max[0] && box.max[0] > player.min[0] && box.min[2] < player.max[2] &&
                     box.max[2] > player.min[2] && box.max[1] <= kSpawnY;
        if (under) floorTop = std::max(floorTop, box.max[1]);
    }
    // A landing more than 2 below the spawn height would hurt.
    EXPECT_GE(floorTop, kSpawnY - 2.0f);
    EXPECT_LE(floorTop, kSpawnY);
}

TEST_P(MapFiles, StaysInsideTheSunsShadowAndKeepsBoxesApart) {
    float highest = -1e9f, lowest = 1e9f;
    for (size_t i = 0; i < map.boxes.size(); ++i) {
        const Box& box = map.boxes[i];
        for (int axis : {0, 2}) {
            EXPECT_GE(box.min[axis], -180.0f) << box.name;
            EXPECT_LE(box.max[axis], 180.0f) << box.name;
        }
        highest = std::max(highest, box.max[1]);
        lowest = std::min(lowest, box.min[1]);
        for (size_t j = i + 1; j < map.boxes.size(); ++j)
            EXPECT_FALSE(Overlap(box, map.boxes[j])) << box.name << " overlaps " << map.boxes[j].name;
    }
    EXPECT_GE(highest, GetParam().highestTopAtLeast);
    if (GetParam().hasFatalDrop) {
        EXPECT_LT(lowest, -30.0f);
    }
}

// The shadow pass looks from the sun at (600, 500, 600) toward the origin,
// up +Y, through an orthographic view 400 units high and wide, clipping at
// 0.05 and 4000 along its axis. A corner outside that view casts no shadow
// and gets the shadow map's edge instead.
TEST_P(MapFiles, EveryBoxLiesInsideTheSunsLightView) {
    const std::array<double, 3> sun{600, 500, 600};
    const double halfView = 200, nearClip = 0.05, farClip = 4000;
    auto normalized = [](std::array<double, 3> v) {
        double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        return std::array<double, 3>{v[0] / length, v[1] / length, v[2] / length};
    };
    auto cross = [](std::array<double, 3> a, std::array<double, 3> b) {
        return std::array<double, 3>{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                                     a[0] * b[1] - a[1] * b[0]};
    };
    auto dot = [](std::array<double, 3> a, std::array<double, 3> b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    std::array<double, 3> forward = normalized({-sun[0], -sun[1], -sun[2]});
    std::array<double, 3> right = normalized(cross(forward, {0, 1, 0}));
    std::array<double, 3> up = cross(right, forward);
    for (const Box& box : map.boxes) {
        for (int c = 0; c < 8; ++c) {
            std::array<double, 3> fromSun;
            for (int axis = 0; axis < 3; ++axis)
                fromSun[size_t(axis)] =
                    double(c >> axis & 1 ? box.max[size_t(axis)] : box.min[size_t(axis)]) - sun[size_t(axis)];
            EXPECT_LE(std::fabs(dot(fromSun, right)), halfView) << box.name << " corner " << c;
            EXPECT_LE(std::fabs(dot(fromSun, up)), halfView) << box.name << " corner " << c;
            EXPECT_GE(dot(fromSun, forward), nearClip) << box.name << " corner " << c;
            EXPECT_LE(dot(fromSun, forward), farClip) << box.name << " corner " << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, MapFiles,
                         testing::Values(MapCase{"training", 20, 30, true}, MapCase{"city", 100, 100, false},
                                         MapCase{"skyway", 20, 40, true}),
                         [](const testing::TestParamInfo<MapCase>& info) {
                             return std::string(info.param.name);
                         });

// Buildings in the city run from 20 to 120 units tall, enough of them to
// swing between.
TEST(Maps, CityHasTallBuildingsOnAStreetGrid) {
    LoadedMap map;
    ASSERT_NO_FATAL_FAILURE(LoadBoxes("city", map));
    int buildings = 0;
    for (const Box& box : map.boxes) {
        float height = box.max[1] - box.min[1];
        bool standsOnStreetLevel = box.min[1] == 4.0f;
        if (standsOnStreetLevel && height >= 20 && height <= 120 && box.max[0] - box.min[0] >= 10)
            ++buildings;
    }
    EXPECT_GE(buildings, 40);
}

// The city's materials go by index: raylib's MTL reader stalls on ten or
// more materials with longer names.
TEST(Maps, CityMaterialsAreNamedByIndex) {
    LoadedMap map;
    ASSERT_NO_FATAL_FAILURE(LoadBoxes("city", map));
    const auto& materials = map.reader.GetMaterials();
    ASSERT_EQ(materials.size(), 11u);
    for (size_t i = 0; i < materials.size(); ++i) EXPECT_EQ(materials[i].name, "c" + std::to_string(i));
}

// The training ground's tunnel: a ceiling two units over the floor, which
// the 1.8-tall player fits under.
TEST(Maps, TrainingHasALowTunnelAndClimbableSteps) {
    LoadedMap map;
    ASSERT_NO_FATAL_FAILURE(LoadBoxes("training", map));
    bool tunnel = false;
    std::set<float> stepTops;
    for (const Box& box : map.boxes) {
        tunnel |= box.min[1] - 4.0f == 2.0f;
        if (box.name.rfind("stair", 0) == 0) stepTops.insert(box.max[1]);
    }
    EXPECT_TRUE(tunnel);
    ASSERT_GE(stepTops.size(), 3u);
    float previous = 4.0f;
    for (float top : stepTops) {
        EXPECT_LE(top - previous, 1.2f);  // a jump rises about 1.45
        previous = top;
    }
}
