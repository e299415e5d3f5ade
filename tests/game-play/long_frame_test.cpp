// Long frames and fast motion on the demo maps' own boxes, through the playing
// frame as the main loop runs it: a stalled frame is played as the longest
// step, and fast motion is resolved in sub-steps, so the spawn drop lands, a
// web pull stops at the wall it hits and held keys never run away.
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "core/body.h"
#include "core/camera.h"
#include "core/health.h"
#include "core/level.h"
#include "core/play.h"
#include "core/step_time.h"
#include "core/web.h"
#include "engine_script.h"
#include "menu/menu.h"
#include "play_fixture.h"
#include "raymath.h"
#include "shared/asset_paths.h"

namespace {

// Every demo map the build generates.
const char* const DEMO_MAPS[] = {"training", "skyway", "city"};

PlayInput heldInput = {};
PlayInput ReadHeldInput(void) {
    return heldInput;
}

class LongFrameTest : public PlayTest {
  protected:
    Camera3D camera = {};
    void SetUp() override {
        PlayTest::SetUp();
        heldInput = PlayInput{};
    }
    void TearDown() override {
        SelectMap("");
        LoadSelectedMap();
        PlayTest::TearDown();
    }
    static void SelectMap(const std::string& path) {
        std::snprintf(GetSelectedMapPath(), 512, "%s", path.c_str());
    }
    // Loads the map and makes the map start's resets, as the menu's choice does.
    void StartMap(const std::string& name) {
        SelectMap(std::string(MAPS_FOLDER) + "/" + name + ".obj");
        LoadSelectedMap();
        ASSERT_FALSE(levelBlocks.empty()) << name << " did not load";
        ResetPlayForMapStart();
        PlaceCameraAtStartup(&camera);
    }
    // One playing frame of the given length, with the step the main loop takes from it.
    void Frame(float frameTime) {
        script::SetFrameTime(frameTime);
        StepPlayingFrame(&camera, StepTime(), ReadHeldInput);
    }
};

// The top of the highest box under the spawn point's feet, below the spawn height.
float FloorTopUnderSpawn() {
    float top = -INFINITY;
    for (const BoundingBox& box : levelBlocks) {
        const bool under = box.min.x < 0.8f && box.max.x > -0.8f && box.min.z < 0.8f && box.max.z > -0.8f;
        if (under && box.max.y <= 5.0f && box.max.y > top) top = box.max.y;
    }
    return top;
}

using SpawnDropCase = std::tuple<const char*, float, int>;  // map, long frame, its index

class SpawnDrop : public LongFrameTest, public ::testing::WithParamInterface<SpawnDropCase> {};

TEST_P(SpawnDrop, LandsOnTheFloorUnhurt) {
    const auto [map, longFrame, longFrameIndex] = GetParam();
    StartMap(map);
    const float floorTop = FloorTopUnderSpawn();
    ASSERT_TRUE(std::isfinite(floorTop));
    for (int frame = 0; frame < 120; frame++) {
        Frame(frame == longFrameIndex ? longFrame : 1.0f / 60.0f);
        ASSERT_GE(player.position.y, floorTop) << "frame " << frame;
    }
    EXPECT_TRUE(player.grounded);
    EXPECT_EQ(player.position.y, floorTop);
    EXPECT_FALSE(isDead);
    EXPECT_EQ(playerHealth, 100);
}

// The first frame carries the map's loading; the fifth falls in mid-drop.
INSTANTIATE_TEST_SUITE_P(DemoMaps, SpawnDrop,
                         ::testing::Combine(::testing::ValuesIn(DEMO_MAPS), ::testing::Values(0.5f, 2.0f),
                                            ::testing::Values(0, 4)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == 0.5f ? "_HalfSecond" : "_TwoSeconds") +
                                    "_AtFrame" + std::to_string(std::get<2>(info.param));
                         });

struct PullCase {
    const char* name;
    std::vector<float> frameTimes;  // repeated in turn
};

class FastPull : public LongFrameTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(FastPull, StopsAtTheWallItHitsOnItsNearSide) {
    StartMap("training");
    const float floorTop = FloorTopUnderSpawn();
    // The first frame fires along the start-up view; the button stays held.
    heldInput.web = WebButton{true, false, true};
    Frame(1.0f / 30.0f);
    ASSERT_TRUE(web.active);
    const BoundingBox* wall = nullptr;
    for (const BoundingBox& box : levelBlocks)
        if (box.max.z == web.anchor.z && box.min.y <= web.anchor.y && web.anchor.y <= box.max.y) wall = &box;
    ASSERT_NE(wall, nullptr) << "the shot ahead did not strike a face turned toward the spawn";
    const float face = wall->max.z;
    ASSERT_LT(face, -20.0f);  // far enough to build up speed

    heldInput.web = WebButton{false, false, true};
    float played = 0.0f, fastest = 0.0f;
    for (int frame = 0; played < 3.0f; frame++) {
        const std::vector<float>& times = GetParam().frameTimes;
        Frame(times[static_cast<size_t>(frame) % times.size()]);
        played += StepTime();
        fastest = std::fmax(fastest, Vector3Length(player.velocity));
        // The player box's back face never passes the wall's front face.
        ASSERT_GE(player.position.z - 0.8f, face - 1e-3f) << "frame " << frame;
        ASSERT_GE(player.position.y, floorTop - 1e-3f) << "frame " << frame;
        ASSERT_FALSE(isDead) << "frame " << frame;
    }
    EXPECT_GT(fastest, 100.0f);  // the pull did get fast
    EXPECT_NEAR(player.position.z - 0.8f, face, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    FrameTimes, FastPull,
    ::testing::Values(PullCase{"ThirtyFps", {1.0f / 30.0f}}, PullCase{"StalledFrames", {0.15f}},
                      PullCase{"StalledEveryFifth",
                               {1.0f / 30.0f, 1.0f / 30.0f, 1.0f / 30.0f, 1.0f / 30.0f, 0.15f}}),
    [](const auto& info) { return std::string(info.param.name); });

// A web pull square into the training ground's one-unit-thick wall, in steady
// and in stalled frames, from run-ups an eighth of a unit apart, so that the
// motion reaching the wall ends at many depths into it. One frame's travel
// spans the wall's depth and the player box's together, yet the body stops on
// the near side.
TEST_F(LongFrameTest, PullIntoAOneUnitWallStopsOnItsNearSide) {
    StartMap("training");
    const BoundingBox* wall = nullptr;
    for (const BoundingBox& box : levelBlocks)
        if (box.max.x - box.min.x == 1.0f && box.max.y - box.min.y >= 5.0f && box.max.z - box.min.z >= 20.0f)
            wall = &box;
    ASSERT_NE(wall, nullptr) << "no one-unit wall standing across x";
    const float face = wall->min.x, middleZ = (wall->min.z + wall->max.z) / 2.0f;
    const float floorTop = wall->min.y;

    for (float frameTime : {1.0f / 30.0f, 0.15f}) {
        for (int k = 0; k < 16; k++) {
            const float runUp = 18.0f + 0.125f * static_cast<float>(k);
            SCOPED_TRACE(testing::Message() << "frame " << frameTime << " s, run-up " << runUp);
            ResetPlayForMapStart();
            player.position = Vector3{face - 0.8f - runUp, floorTop, middleZ};
            player.grounded = true;
            lookRotation = Vector2{-PI / 2.0f, 0.0f};  // facing +x, level
            heldInput = PlayInput{};
            Frame(frameTime);  // the view turns before the shot aims along it
            heldInput.web = WebButton{true, false, true};
            Frame(frameTime);
            ASSERT_TRUE(web.active);
            ASSERT_EQ(web.anchor.x, face) << "the shot missed the wall's face";

            heldInput.web = WebButton{false, false, true};
            float fastest = 0.0f;
            for (int frame = 0; frame < 45; frame++) {
                Frame(frameTime);
                fastest = std::fmax(fastest, Vector3Length(player.velocity) * StepTime());
                if (player.position.x + 0.8f > face + 1e-3f) {
                    ADD_FAILURE() << "through the wall in frame " << frame;
                    break;
                }
            }
            EXPECT_GT(fastest, 1.0f + 1.6f);  // one frame's travel spans the wall and the player box
            EXPECT_NEAR(player.position.x + 0.8f, face, 1e-3f);
            EXPECT_FALSE(isDead);
        }
    }
}

TEST_F(LongFrameTest, HeldKeysStayBoundedOverLongFrames) {
    StartMap("training");
    heldInput.forward = 1;
    for (int frame = 0; frame < 200; frame++) {
        heldInput.crouch = (frame / 10) % 2 == 1;  // crouch changes every ten frames
        Frame(0.2f);
        ASSERT_LE(Vector3Length(player.direction), 1.0f + 1e-5f) << "frame " << frame;
        ASSERT_LE(Vector3Length(Vector3{player.velocity.x, 0.0f, player.velocity.z}), 65.0f + 1e-3f)
            << "frame " << frame;
        ASSERT_GE(headLerp, 0.0f) << "frame " << frame;
        ASSERT_LE(headLerp, 1.0f) << "frame " << frame;
        ASSERT_LE(walkLerp, 1.0f) << "frame " << frame;
        ASSERT_LE(std::fabs(lean.y), 0.02f) << "frame " << frame;
    }
    EXPECT_FALSE(isDead);
    EXPECT_LT(player.position.z, -20.0f);  // it did walk
}

}  // namespace
