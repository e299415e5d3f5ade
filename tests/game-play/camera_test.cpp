// Mouse look, pitch limits, eye height, head bob and lean.
#include "core/camera.h"

#include <cmath>

#include "core/body.h"
#include "play_fixture.h"
#include "raymath.h"

namespace {

class CameraTest : public PlayTest {
  protected:
    Camera3D camera = {};
    void SetUp() override {
        PlayTest::SetUp();
        PlaceCameraAtStartup(&camera);
    }
    Vector3 View() const { return Vector3Subtract(camera.target, camera.position); }
    // The applied pitch, read back from the view direction at yaw 0.
    float AppliedPitch() const { return atan2f(View().y, -View().z); }
};

void ExpectVector(Vector3 actual, Vector3 expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, StartUpPlacement) {
    ExpectVector(camera.position, {0.0f, 6.5f, 0.0f}, 0.0f);
    ExpectVector(camera.target, {0.0f, 6.5f, -1.0f}, 0.0f);
    ExpectVector(camera.up, {0.0f, 1.0f, 0.0f}, 0.0f);
    EXPECT_EQ(camera.fovy, 70.0f);
    EXPECT_EQ(camera.projection, CAMERA_PERSPECTIVE);
}

TEST_F(CameraTest, HundredPixelsRightTurnsPointOneFiveRight) {
    TurnView(Vector2{100.0f, 0.0f});
    EXPECT_FLOAT_EQ(lookRotation.x, -0.15f);
    UpdateCameraFPS(&camera);
    ExpectVector(View(), {sinf(0.15f), 0.0f, -cosf(0.15f)});
}

TEST_F(CameraTest, UpwardLimitIsStoredBackAndDownwardTurnsAtOnce) {
    TurnView(Vector2{0.0f, -5000.0f});
    UpdateCameraFPS(&camera);
    EXPECT_EQ(lookRotation.y, -1.5697963237762451f);
    TurnView(Vector2{0.0f, 1.0f});
    UpdateCameraFPS(&camera);
    EXPECT_FLOAT_EQ(lookRotation.y, -1.5697963237762451f + 0.0015f);
    EXPECT_NEAR(AppliedPitch(), 1.5697963f - 0.0015f, 1e-5f);

    TurnView(Vector2{0.0f, 9000.0f});
    UpdateCameraFPS(&camera);
    EXPECT_EQ(lookRotation.y, 1.5697963237762451f);
}

TEST_F(CameraTest, LookingFullyDownWhileHoldingWClampsTheAppliedPitch) {
    player.grounded = true;
    TurnView(Vector2{0.0f, 5000.0f});
    for (int frame = 0; frame < 600; frame++) UpdateHeadBobAndLean(0, 1, 1.0f / 120.0f);
    headTimer = 0.0f;  // keep the bob out of the view direction
    UpdateCameraFPS(&camera);
    EXPECT_NEAR(lean.y, 0.02f, 1e-6f);
    EXPECT_EQ(lookRotation.y, 1.5697963237762451f);
    EXPECT_NEAR(AppliedPitch(), -1.5706963539123535f, 2e-6f);
}

TEST_F(CameraTest, CrouchBlendsEyeHeightOneSixthPerFrameAt120) {
    const float dt = 1.0f / 120.0f;
    UpdateEyeHeight(&camera, true, dt);
    EXPECT_FLOAT_EQ(headLerp, 1.0f - 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(camera.position.y, 5.0f + 0.5f + headLerp);
    UpdateEyeHeight(&camera, true, dt);
    EXPECT_FLOAT_EQ(headLerp, (5.0f / 6.0f) * (5.0f / 6.0f));
    for (int frame = 0; frame < 200; frame++) UpdateEyeHeight(&camera, true, dt);
    EXPECT_NEAR(camera.position.y, 5.5f, 1e-5f);
    for (int frame = 0; frame < 200; frame++) UpdateEyeHeight(&camera, false, dt);
    EXPECT_NEAR(camera.position.y, 6.5f, 1e-5f);
}

TEST_F(CameraTest, LongFramesOvershootTheBlends) {
    UpdateEyeHeight(&camera, true, 0.1f);  // amount 2: past crouching
    EXPECT_FLOAT_EQ(headLerp, -1.0f);
    EXPECT_FLOAT_EQ(camera.position.y, 5.0f + 0.5f - 1.0f);
    player.grounded = true;
    UpdateHeadBobAndLean(1, 0, 0.15f);  // amount 1.5
    EXPECT_FLOAT_EQ(walkLerp, 1.5f);
    EXPECT_FLOAT_EQ(lean.x, 0.045f);
}

struct BobCase {
    const char* name;
    bool grounded;
    char side, forward;
    bool bobs;  // headTimer advances and walkLerp rises
};

class HeadBob : public CameraTest, public ::testing::WithParamInterface<BobCase> {};

TEST_P(HeadBob, RunsOnlyWhileKeysAreHeldOnTheGround) {
    const BobCase& c = GetParam();
    player.grounded = c.grounded;
    walkLerp = 0.5f;
    headTimer = 1.0f;
    const float dt = 0.01f;
    UpdateHeadBobAndLean(c.side, c.forward, dt);
    EXPECT_FLOAT_EQ(headTimer, c.bobs ? 1.0f + 3.0f * dt : 1.0f);
    EXPECT_FLOAT_EQ(walkLerp, c.bobs ? 0.55f : 0.45f);
    EXPECT_FLOAT_EQ(lean.x, c.side * 0.03f * 0.1f);
    EXPECT_FLOAT_EQ(lean.y, c.forward * 0.02f * 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadBob,
                         ::testing::Values(BobCase{"ForwardOnGround", true, 0, 1, true},
                                           BobCase{"SideOnGround", true, -1, 0, true},
                                           BobCase{"OppositeKeys", true, 0, 0, false},
                                           BobCase{"ForwardInAir", false, 0, 1, false},
                                           BobCase{"NoKeys", true, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BobOffsetCase {
    const char* name;
    float headTimer, walkLerp;
    Vector3 offset;  // added to the eye point at yaw 0
    float roll;      // of the up vector toward the right
};

class BobOffset : public CameraTest, public ::testing::WithParamInterface<BobOffsetCase> {};

TEST_P(BobOffset, SwaysRisesAndRolls) {
    const BobOffsetCase& c = GetParam();
    headTimer = c.headTimer;
    walkLerp = c.walkLerp;
    camera.position = Vector3{0.0f, 6.5f, 0.0f};
    UpdateCameraFPS(&camera);
    ExpectVector(Vector3Subtract(camera.position, Vector3{0.0f, 6.5f, 0.0f}), c.offset);
    ExpectVector(camera.up, {sinf(c.roll), cosf(c.roll), 0.0f});
    ExpectVector(View(), {0.0f, 0.0f, -1.0f});
}

INSTANTIATE_TEST_SUITE_P(
    Phases, BobOffset,
    ::testing::Values(BobOffsetCase{"Rest", 0.0f, 0.0f, {0.0f, 0.0f, 0.0f}, 0.0f},
                      BobOffsetCase{"PhaseZeroRises", 0.0f, 1.0f, {0.0f, 0.15f, 0.0f}, 0.0f},
                      BobOffsetCase{"HalfSwaysRight", 0.5f, 1.0f, {0.1f, 0.0f, 0.0f}, 0.01f},
                      BobOffsetCase{"HalfAmplitude", 1.5f, 0.5f, {-0.05f, 0.0f, 0.0f}, -0.01f},
                      // the roll is not scaled by walkLerp
                      BobOffsetCase{"StoppedKeepsRoll", 0.5f, 0.0f, {0.0f, 0.0f, 0.0f}, 0.01f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, StrafeLeanRollsTheUpVector) {
    lean.x = 0.03f;
    UpdateCameraFPS(&camera);
    ExpectVector(camera.up, {sinf(0.03f), cosf(0.03f), 0.0f});
}

}  // namespace
