// Movement and the collision pass.
#include "core/body.h"

#include <cmath>
#include <cstdint>

#include "core/camera.h"
#include "core/health.h"
#include "core/level.h"
#include "engine_script.h"
#include "play_fixture.h"
#include "raymath.h"

namespace {

// The collision cases place the feet at the origin.
class BodyTest : public PlayTest {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        player.position = Vector3{0.0f, 0.0f, 0.0f};
    }
};

void StandOnFloor() {
    levelBlocks = {Floor(0.0f)};
    player.position = Vector3{0.0f, 0.0f, 0.0f};
    player.grounded = true;
}

float HorizontalSpeed() {
    return Vector3Length(Vector3{player.velocity.x, 0.0f, player.velocity.z});
}

struct SteadySpeedCase {
    float fps;
    float expected;  // the per-frame gain 300/fps against the damping loss 0.18
};

class SteadySpeed : public BodyTest, public ::testing::WithParamInterface<SteadySpeedCase> {};

TEST_P(SteadySpeed, OneKeyOnTheGroundSettlesWhereGainMeetsDamping) {
    StandOnFloor();
    RunBodyFrames(1000, 1.0f / GetParam().fps, 0, 1);
    EXPECT_NEAR(HorizontalSpeed(), GetParam().expected, 0.01f);
    EXPECT_TRUE(player.grounded);
    EXPECT_EQ(player.position.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Fps, SteadySpeed,
                         ::testing::Values(SteadySpeedCase{120.0f, 2.5f / 0.18f},
                                           SteadySpeedCase{60.0f, 5.0f / 0.18f}));

TEST_F(BodyTest, RestingOnABoxTopStaysGroundedWithoutGravity) {
    StandOnFloor();
    for (int frame = 0; frame < 10; frame++) {
        RunBodyFrames(1, 1.0f / 120.0f);
        ASSERT_TRUE(player.grounded) << "frame " << frame;
        ASSERT_EQ(player.position.y, 0.0f);
        ASSERT_EQ(player.velocity.y, 0.0f);
    }
}

TEST_F(BodyTest, JumpFrameSetsSeventeenAndUsesAirDamping) {
    StandOnFloor();
    player.velocity = Vector3{10.0f, 0.0f, 0.0f};
    script::SetFrameTime(1.0f / 120.0f);
    UpdateBody(&player, 0.0f, 0, 0, true, false);
    EXPECT_EQ(player.velocity.y, 17.0f);
    EXPECT_FALSE(player.grounded);
    EXPECT_FLOAT_EQ(player.velocity.x, 10.0f * 0.98f);
    EXPECT_FLOAT_EQ(player.position.y, 17.0f / 120.0f);
}

struct JumpKeysCase {
    const char* name;
    char side, forward;
    Vector3 startVelocity;  // along an axis the held key does not steer
    float expected;         // that component after the jump frame
};

class JumpKeys : public BodyTest, public ::testing::WithParamInterface<JumpKeysCase> {};

TEST_P(JumpKeys, OnlyForwardHalvesHorizontalVelocity) {
    const JumpKeysCase& c = GetParam();
    StandOnFloor();
    player.velocity = c.startVelocity;
    script::SetFrameTime(1.0f / 120.0f);
    UpdateBody(&player, 0.0f, c.side, c.forward, true, false);
    const float component = c.startVelocity.x != 0.0f ? player.velocity.x : player.velocity.z;
    EXPECT_FLOAT_EQ(component, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, JumpKeys,
                         ::testing::Values(JumpKeysCase{"W", 0, 1, {10.0f, 0.0f, 0.0f}, 10.0f * 0.5f * 0.98f},
                                           JumpKeysCase{"S", 0, -1, {10.0f, 0.0f, 0.0f}, 10.0f * 0.98f},
                                           JumpKeysCase{"A", -1, 0, {0.0f, 0.0f, 10.0f}, 10.0f * 0.98f},
                                           JumpKeysCase{"D", 1, 0, {0.0f, 0.0f, 10.0f}, 10.0f * 0.98f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, JumpInTheAirDoesNothingAndIsNotRemembered) {
    player.position = Vector3{0.0f, 5.0f, 0.0f};
    script::SetFrameTime(0.01f);
    UpdateBody(&player, 0.0f, 0, 0, true, false);
    EXPECT_FLOAT_EQ(player.velocity.y, -1.0f);
    levelBlocks = {Floor(player.position.y)};
    player.velocity.y = 0.0f;
    UpdateBody(&player, 0.0f, 0, 0, false, false);  // lands
    ASSERT_TRUE(player.grounded);
    UpdateBody(&player, 0.0f, 0, 0, false, false);
    EXPECT_TRUE(player.grounded);
    EXPECT_EQ(player.velocity.y, 0.0f);
}

struct FallCase {
    bool crouch;
    float gravity;
};

class EmptyLevel : public BodyTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(EmptyLevel, FallsForeverAtGravity) {
    RunBodyFrames(120, 1.0f / 120.0f, 0, 0, GetParam().crouch);
    EXPECT_FALSE(player.grounded);
    EXPECT_NEAR(player.velocity.y, -GetParam().gravity, GetParam().gravity * 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Gravity, EmptyLevel,
                         ::testing::Values(FallCase{false, 100.0f}, FallCase{true, 220.0f}));

TEST_F(BodyTest, NoKeysDecayByDampingThenSnapToZero) {
    StandOnFloor();
    player.velocity = Vector3{1.0f, 0.0f, 0.0f};
    RunBodyFrames(1, 1.0f / 120.0f);
    EXPECT_FLOAT_EQ(player.velocity.x, 0.82f);
    RunBodyFrames(1, 1.0f / 120.0f);  // 0.6724 is above 0.65
    EXPECT_FLOAT_EQ(player.velocity.x, 0.82f * 0.82f);
    RunBodyFrames(1, 1.0f / 120.0f);  // 0.5514 is below
    EXPECT_EQ(player.velocity.x, 0.0f);
}

TEST_F(BodyTest, LongFrameSmoothsAsTheLongestStepWithoutOvershoot) {
    player.position = Vector3{0.0f, 1000.0f, 0.0f};
    RunBodyFrames(1, 0.1f, 0, 1);  // played as 0.05 s: smoothing amount 0.75, not 1.5
    EXPECT_FLOAT_EQ(player.direction.z, -0.75f);
    EXPECT_FLOAT_EQ(player.velocity.y, -100.0f * 0.05f);
}

TEST_F(BodyTest, ForwardAndSideGrowTheWishTowardRootTwo) {
    player.position = Vector3{0.0f, 1000.0f, 0.0f};
    RunBodyFrames(200, 1.0f / 120.0f, 1, 1);
    EXPECT_NEAR(Vector3Length(player.direction), sqrtf(2.0f), 1e-4f);
    EXPECT_NEAR(player.direction.x, 1.0f, 1e-4f);
    EXPECT_NEAR(player.direction.z, -1.0f, 1e-4f);
}

struct TargetSpeedCase {
    const char* name;
    bool grounded;
    bool crouch;
    float fps;
    float expected;  // where the capped gain stops the speed along the wish
};

class TargetSpeed : public BodyTest, public ::testing::WithParamInterface<TargetSpeedCase> {};

TEST_P(TargetSpeed, CrouchLowersTheTargetToTwenty) {
    const TargetSpeedCase& c = GetParam();
    if (c.grounded) {
        StandOnFloor();
    } else {
        player.position = Vector3{0.0f, 100000.0f, 0.0f};
    }
    RunBodyFrames(300, 1.0f / c.fps, 0, 1, c.crouch);
    EXPECT_NEAR(-player.velocity.z, c.expected, 0.01f);
    EXPECT_EQ(player.grounded, c.grounded);
}

// In the air the damping loses 2% per frame, far less than the gain: the
// target binds. On the ground at 30 frames per second the gain of 10 would
// settle at 55.6 without it.
INSTANTIATE_TEST_SUITE_P(Keys, TargetSpeed,
                         ::testing::Values(TargetSpeedCase{"AirStanding", false, false, 120.0f, 65.0f},
                                           TargetSpeedCase{"AirCrouched", false, true, 120.0f, 20.0f},
                                           TargetSpeedCase{"GroundStanding", true, false, 30.0f,
                                                           10.0f / 0.18f},
                                           TargetSpeedCase{"GroundCrouched", true, true, 30.0f, 20.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SteeringCase {
    const char* name;
    float yaw;
    std::int8_t side, forward;
    Vector3 expected;  // the unit direction of travel
};

class Steering : public BodyTest, public ::testing::WithParamInterface<SteeringCase> {};

// Facing (-sin yaw, 0, -cos yaw), with the right-hand side (cos yaw, 0, -sin yaw).
TEST_P(Steering, KeysMoveAlongTheTurnedView) {
    const SteeringCase& c = GetParam();
    player.position = Vector3{0.0f, 100000.0f, 0.0f};
    lookRotation.x = c.yaw;
    RunBodyFrames(60, 1.0f / 120.0f, c.side, c.forward);
    const Vector3 travel = Vector3Normalize(Vector3{player.velocity.x, 0.0f, player.velocity.z});
    EXPECT_NEAR(travel.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(travel.z, c.expected.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Yaws, Steering,
    ::testing::Values(SteeringCase{"RightAtQuarterLeft", 1.5707964f, 1, 0, {0.0f, 0.0f, -1.0f}},
                      SteeringCase{"LeftAtQuarterLeft", 1.5707964f, -1, 0, {0.0f, 0.0f, 1.0f}},
                      SteeringCase{"RightAtHalfRight", -0.5f, 1, 0, {cosf(0.5f), 0.0f, sinf(0.5f)}},
                      SteeringCase{"LeftAtOne", 1.0f, -1, 0, {-cosf(1.0f), 0.0f, sinf(1.0f)}},
                      SteeringCase{"ForwardAtOne", 1.0f, 0, 1, {-sinf(1.0f), 0.0f, -cosf(1.0f)}},
                      SteeringCase{"BackAtTwoAndAHalf", 2.5f, 0, -1, {sinf(2.5f), 0.0f, cosf(2.5f)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, FasterThanTheTargetOnlyDampsNeverBrakes) {
    // After a web pull at 200 units/s along the wish: the gain is 0, not negative.
    player.position = Vector3{0.0f, 100000.0f, 0.0f};
    player.velocity = Vector3{0.0f, 0.0f, -200.0f};
    player.direction = Vector3{0.0f, 0.0f, -1.0f};
    RunBodyFrames(1, 1.0f / 120.0f, 0, 1);
    EXPECT_FLOAT_EQ(player.velocity.z, -200.0f * 0.98f);
}

struct SubstepCase {
    const char* name;
    Vector3 velocity;
    float dt;
    int substeps;
};

class Substeps : public ::testing::TestWithParam<SubstepCase> {};

TEST_P(Substeps, NoneMovesFurtherThanTheLimit) {
    EXPECT_EQ(SubstepCount(GetParam().velocity, GetParam().dt), GetParam().substeps);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, Substeps,
    ::testing::Values(SubstepCase{"AtRest", {0.0f, 0.0f, 0.0f}, 0.05f, 1},
                      SubstepCase{"WalkingAt120", {13.9f, 0.0f, 0.0f}, 1.0f / 120.0f, 1},
                      SubstepCase{"ExactlyTheLimit", {0.0f, -8.0f, 0.0f}, 0.05f, 1},
                      SubstepCase{"JustOverTheLimit", {0.0f, -8.01f, 0.0f}, 0.05f, 2},
                      SubstepCase{"DiagonalPull", {300.0f, 0.0f, -400.0f}, 0.05f, 63},  // 25 units
                      SubstepCase{"BeyondTheMost", {1e9f, 0.0f, 0.0f}, 0.05f, MAX_SUBSTEPS},
                      SubstepCase{"Infinite", {INFINITY, 0.0f, 0.0f}, 0.05f, MAX_SUBSTEPS},
                      SubstepCase{"NotANumber", {NAN, 0.0f, 0.0f}, 0.05f, MAX_SUBSTEPS}),
    [](const auto& info) { return std::string(info.param.name); });

// A level box placed against the player box (feet at the origin: x and z from
// -0.8 to 0.8, y from 0 to 1.8) so that each axis overlaps by exactly the given
// amount through the player box's maximum faces.
BoundingBox OverlapFromMax(Vector3 overlap) {
    return BoundingBox{{0.8f - overlap.x, 1.8f - overlap.y, 0.8f - overlap.z}, {50.0f, 50.0f, 50.0f}};
}

struct AxisCase {
    const char* name;
    Vector3 overlap;
    Vector3 expectedPosition;
};

class AxisChoice : public BodyTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(AxisChoice, LeastPenetrationWithYThenXWinningTies) {
    const AxisCase& c = GetParam();
    levelBlocks = {OverlapFromMax(c.overlap)};
    player.velocity = Vector3{1.0f, 1.0f, 1.0f};
    ResolveCollisions(&player);
    EXPECT_EQ(player.position.x, c.expectedPosition.x);
    EXPECT_EQ(player.position.y, c.expectedPosition.y);
    EXPECT_EQ(player.position.z, c.expectedPosition.z);
    EXPECT_FALSE(player.grounded);
}

INSTANTIATE_TEST_SUITE_P(
    Ties, AxisChoice,
    ::testing::Values(AxisCase{"AllEqualPicksY", {0.5f, 0.5f, 0.5f}, {0.0f, -0.5f, 0.0f}},
                      AxisCase{"YTiesXPicksY", {0.5f, 0.5f, 1.0f}, {0.0f, -0.5f, 0.0f}},
                      AxisCase{"YTiesZPicksY", {1.0f, 0.5f, 0.5f}, {0.0f, -0.5f, 0.0f}},
                      AxisCase{"XTiesZPicksX", {0.25f, 0.5f, 0.25f}, {-0.25f, 0.0f, 0.0f}},
                      AxisCase{"SmallestX", {0.25f, 0.5f, 0.375f}, {-0.25f, 0.0f, 0.0f}},
                      AxisCase{"SmallestZ", {0.375f, 0.5f, 0.25f}, {0.0f, 0.0f, -0.25f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, EqualFaceOverlapsPushTowardPlusOnXAndDownOnY) {
    // A thin slab centred in x: both x faces overlap by the same 1.1.
    levelBlocks = {BoundingBox{{-0.3f, -5.0f, -5.0f}, {0.3f, 10.0f, 5.0f}}};
    ResolveCollisions(&player);
    EXPECT_FLOAT_EQ(player.position.x, 0.3f + 0.8f);

    player = Body{};
    // A slab inside the player box's height: both y faces overlap by 1.3.
    const float top = 1.8f - 0.5f;
    levelBlocks = {BoundingBox{{-5.0f, 0.5f, -5.0f}, {5.0f, top, 5.0f}}};
    ResolveCollisions(&player);
    EXPECT_EQ(player.position.y, -top);
    EXPECT_FALSE(player.grounded);
}

TEST_F(BodyTest, TouchingAWallFacePushesByZeroZeroesVelocityAndChecksImpact) {
    levelBlocks = {BoundingBox{{0.8f, -1.0f, -5.0f}, {2.0f, 5.0f, 5.0f}}};
    player.velocity = Vector3{20.0f, 0.0f, 3.0f};
    ResolveCollisions(&player);
    EXPECT_EQ(player.position.x, 0.0f);
    EXPECT_EQ(player.velocity.x, 0.0f);
    EXPECT_EQ(player.velocity.z, 3.0f);  // slides along the face
    EXPECT_EQ(playerHealth, 99);         // (sqrt(409) - 5) * 0.075 -> 1
}

TEST_F(BodyTest, LandingOnAnEdgeIsPushedSidewaysAndNotGrounded) {
    // The box's top is 0.1 into the player box, its side only 0.05.
    player.position = Vector3{1.5f, 0.9f, 0.0f};
    player.velocity = Vector3{0.0f, -4.0f, 0.0f};
    levelBlocks = {BoundingBox{{-10.0f, -10.0f, -10.0f}, {0.75f, 1.0f, 10.0f}}};
    ResolveCollisions(&player);
    EXPECT_FLOAT_EQ(player.position.x, 1.5f + (0.75f - 0.7f));
    EXPECT_FALSE(player.grounded);
    EXPECT_EQ(player.velocity.y, -4.0f);
}

TEST_F(BodyTest, UndersidePushesDownAndChecksImpactTopNever) {
    player.velocity = Vector3{0.0f, 30.0f, 0.0f};
    levelBlocks = {BoundingBox{{-5.0f, 1.5f, -5.0f}, {5.0f, 3.0f, 5.0f}}};
    ResolveCollisions(&player);
    EXPECT_FLOAT_EQ(player.position.y, -0.3f);
    EXPECT_EQ(player.velocity.y, 0.0f);
    EXPECT_EQ(playerHealth, 99);  // (30 - 5) * 0.075 = 1.875
    EXPECT_FLOAT_EQ(hitCooldown, 0.35f);

    player = Body{{0.0f, -0.1f, 0.0f}, {0.0f, -300.0f, 0.0f}, {}, false};
    hitCooldown = 0.0f;
    levelBlocks = {Floor(0.0f)};
    ResolveCollisions(&player);
    EXPECT_TRUE(player.grounded);
    EXPECT_EQ(playerHealth, 99);  // a landing on a top costs nothing
}

struct TwoBoxCase {
    const char* name;
    bool floorFirst;
    int expectedHealth;
};

class TwoBoxes : public BodyTest, public ::testing::WithParamInterface<TwoBoxCase> {};

TEST_P(TwoBoxes, ResolvedInListOrderWithSpeedAfterEarlierCorrections) {
    const BoundingBox floor = Floor(0.0f);
    const BoundingBox wall = {{-10.0f, -5.0f, 0.7f}, {10.0f, 10.0f, 5.0f}};
    levelBlocks =
        GetParam().floorFirst ? std::vector<BoundingBox>{floor, wall} : std::vector<BoundingBox>{wall, floor};
    player.position = Vector3{0.0f, -0.1f, 0.0f};
    player.velocity = Vector3{0.0f, -60.0f, 20.0f};
    ResolveCollisions(&player);
    EXPECT_EQ(playerHealth, GetParam().expectedHealth);
    EXPECT_EQ(player.velocity.y, 0.0f);
    EXPECT_EQ(player.velocity.z, 0.0f);
    EXPECT_TRUE(player.grounded);
}

INSTANTIATE_TEST_SUITE_P(
    Order, TwoBoxes,
    ::testing::Values(TwoBoxCase{"FloorThenWallMeasures20", true, 99},    // (20 - 5) * 0.075 -> 1
                      TwoBoxCase{"WallThenFloorMeasures63", false, 96}),  // (63.25 - 5) * 0.075 -> 4
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, OnePassOnlyLeavesALaterPushIntoAnEarlierBox) {
    // The second box pushes the body back into the first; the next frame resolves it.
    levelBlocks = {BoundingBox{{-10.0f, -5.0f, -5.0f}, {-0.7f, 10.0f, 5.0f}},
                   BoundingBox{{0.6f, -5.0f, -5.0f}, {10.0f, 10.0f, 5.0f}}};
    ResolveCollisions(&player);
    EXPECT_LT(player.position.x - 0.8f, -0.7f);  // still inside the first box
}

}  // namespace
