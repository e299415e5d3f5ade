// A fresh map start before every test, and small builders for boxes.
#ifndef QUORLEN_TESTS_PLAY_FIXTURE_H
#define QUORLEN_TESTS_PLAY_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>

#include "raylib.h"

class PlayTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

// A floor whose top is at height `top`, reaching far in x and z.
BoundingBox Floor(float top);

// Runs UpdateBody with no input for `frames` frames of `dt` seconds.
void RunBodyFrames(int frames, float dt, std::int8_t side = 0, std::int8_t forward = 0, bool crouch = false);

#endif  // QUORLEN_TESTS_PLAY_FIXTURE_H
