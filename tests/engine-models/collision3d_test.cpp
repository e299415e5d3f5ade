// Box-box and ray-box tests.
#include <gtest/gtest.h>

#include "raylib.h"

namespace {

const BoundingBox kUnit = {{0, 0, 0}, {1, 1, 1}};

TEST(CheckCollisionBoxes, TouchingCollidesSeparatedDoesNot) {
    struct Case {
        BoundingBox other;
        bool collides;
    } cases[] = {
        {{{0.5f, 0.5f, 0.5f}, {2, 2, 2}}, true},           // overlapping
        {{{1, 0, 0}, {2, 1, 1}}, true},                    // sharing a face
        {{{1, 1, 1}, {2, 2, 2}}, true},                    // sharing a corner
        {{{1.0001f, 0, 0}, {2, 1, 1}}, false},             // a hair apart on x
        {{{0, -2, 0}, {1, -0.0001f, 1}}, false},           // just below
        {{{0.2f, 0.2f, 0.2f}, {0.8f, 0.8f, 0.8f}}, true},  // inside
        {{{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}}, true},  // a point inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckCollisionBoxes(kUnit, c.other), c.collides);
        EXPECT_EQ(CheckCollisionBoxes(c.other, kUnit), c.collides);
    }
}

TEST(GetRayCollisionBox, HitsTheNearFaceAtItsDistance) {
    struct Case {
        Ray ray;
        bool hit;
        float distance;
        Vector3 point;
        Vector3 normal;
    } cases[] = {
        {{{0.5f, 0.5f, 5}, {0, 0, -1}}, true, 4, {0.5f, 0.5f, 1}, {0, 0, 1}},
        {{{-3, 0.5f, 0.5f}, {1, 0, 0}}, true, 3, {0, 0.5f, 0.5f}, {-1, 0, 0}},
        {{{0.5f, 10, 0.5f}, {0, -2, 0}},
         true,
         4.5f,
         {0.5f, 1, 0.5f},
         {0, 1, 0}},                                       // in lengths of the direction
        {{{0.5f, 0.5f, 5}, {0, 0, 1}}, false, 0, {}, {}},  // pointing away
        {{{2, 0.5f, 5}, {0, 0, -1}}, false, 0, {}, {}},    // parallel, outside the slab
        {{{0.5f, 0.5f, 0.5f}, {1, 0, 0}},
         true,
         0.5f,
         {1, 0.5f, 0.5f},
         {-1, 0, 0}},  // from inside: where it leaves, pointing in
        {{{-1, -1, -1}, {1, 1, 1}},
         true,
         1,
         {0, 0, 0},
         {-0.57735027f, -0.57735027f, -0.57735027f}},                          // corner
        {{{-1, 1, 0.5f}, {1, 0, 0}}, false, 0, {}, {}},                        // along the top face
        {{{0, 0.5f, -1}, {0, 0, 1}}, false, 0, {}, {}},                        // along a side face
        {{{0, 0.5f, 0.5f}, {1, 0, 0}}, true, 0, {0, 0.5f, 0.5f}, {-1, 0, 0}},  // starting on a face
        {{{0.5f, 0.5f, 5}, {0, 0, 0}}, false, 0, {}, {}},                      // no direction
    };
    for (const Case& c : cases) {
        RayCollision r = GetRayCollisionBox(c.ray, kUnit);
        ASSERT_EQ(r.hit, c.hit);
        if (!c.hit) continue;
        EXPECT_FLOAT_EQ(r.distance, c.distance);
        EXPECT_FLOAT_EQ(r.point.x, c.point.x);
        EXPECT_FLOAT_EQ(r.point.y, c.point.y);
        EXPECT_FLOAT_EQ(r.point.z, c.point.z);
        EXPECT_FLOAT_EQ(r.normal.x, c.normal.x);
        EXPECT_FLOAT_EQ(r.normal.y, c.normal.y);
        EXPECT_FLOAT_EQ(r.normal.z, c.normal.z);
    }
}

TEST(GetRayCollisionBox, DiagonalRayAndFlatBox) {
    Ray diagonal = {{-1, -1, 0.5f}, {1, 1, 0}};
    RayCollision r = GetRayCollisionBox(diagonal, kUnit);
    ASSERT_TRUE(r.hit);
    EXPECT_FLOAT_EQ(r.distance, 1.0f);             // one length of the direction, which is not normalised
    EXPECT_NEAR(r.normal.x, -0.70710678f, 1e-6f);  // an edge: the mean of its two faces
    EXPECT_NEAR(r.normal.y, -0.70710678f, 1e-6f);
    EXPECT_EQ(r.normal.z, 0.0f);

    BoundingBox floor = {{-5, 0, -5}, {5, 0, 5}};  // zero thickness
    RayCollision down = GetRayCollisionBox(Ray{{1, 3, 1}, {0, -1, 0}}, floor);
    ASSERT_TRUE(down.hit);
    EXPECT_FLOAT_EQ(down.distance, 3.0f);
    EXPECT_FLOAT_EQ(down.point.y, 0.0f);
    EXPECT_FLOAT_EQ(down.normal.y, -1.0f);  // met on its lower face, from either side
}

}  // namespace
