// Box comparison for tests of loaded geometry.
#ifndef QUORLEN_TESTS_EXPECT_BOX_H
#define QUORLEN_TESTS_EXPECT_BOX_H

#include <gtest/gtest.h>

#include "raylib.h"

inline void ExpectBox(const BoundingBox& box, Vector3 min, Vector3 max) {
    EXPECT_FLOAT_EQ(box.min.x, min.x);
    EXPECT_FLOAT_EQ(box.min.y, min.y);
    EXPECT_FLOAT_EQ(box.min.z, min.z);
    EXPECT_FLOAT_EQ(box.max.x, max.x);
    EXPECT_FLOAT_EQ(box.max.y, max.y);
    EXPECT_FLOAT_EQ(box.max.z, max.z);
}

#endif  // QUORLEN_TESTS_EXPECT_BOX_H
