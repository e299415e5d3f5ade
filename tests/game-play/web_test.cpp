// Firing, the pick over the level's boxes, release, the pull and the rope.
#include "core/web.h"

#include <cmath>

#include "core/body.h"
#include "core/camera.h"
#include "core/level.h"
#include "play_fixture.h"
#include "raymath.h"

namespace {

constexpr WebButton PRESS = {true, false, true};
constexpr WebButton HOLD = {false, false, true};
constexpr WebButton RELEASE = {false, true, false};
constexpr WebButton IDLE = {false, false, false};
constexpr float DT = 1.0f / 120.0f;

// A wall across the line of sight from the start-up eye (0, 6.5, 0) along -Z,
// its near face at z = -distance.
BoundingBox WallAt(float distance, float halfWidth = 5.0f) {
    return BoundingBox{{-halfWidth, 0.0f, -distance - 10.0f}, {halfWidth, 20.0f, -distance}};
}

class WebTest : public PlayTest {
  protected:
    Camera3D camera = {};
    void SetUp() override {
        PlayTest::SetUp();
        PlaceCameraAtStartup(&camera);
    }
};

struct PickCase {
    const char* name;
    std::vector<float> wallDistances;  // in list order
    bool hits;
    float anchorZ;
};

class Pick : public WebTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(Pick, NearestStrictlyUnderFiveHundred) {
    const PickCase& c = GetParam();
    for (float distance : c.wallDistances) levelBlocks.push_back(WallAt(distance, 5.0f + levelBlocks.size()));
    StepWebHook(camera, PRESS, DT);
    EXPECT_EQ(web.active, c.hits);
    EXPECT_EQ(grapCooldown, c.hits ? 1.0f : 0.0f);
    if (c.hits) {
        EXPECT_FLOAT_EQ(web.anchor.z, c.anchorZ);
        EXPECT_FLOAT_EQ(web.anchor.y, 6.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, Pick,
                         ::testing::Values(PickCase{"Single", {20.0f}, true, -20.0f},
                                           PickCase{"NearerLater", {30.0f, 20.0f}, true, -20.0f},
                                           PickCase{"NearerFirst", {20.0f, 30.0f}, true, -20.0f},
                                           PickCase{"TieTakesTheFirst", {20.0f, 20.0f}, true, -20.0f},
                                           PickCase{"AtFiveHundredIgnored", {500.0f}, false, 0.0f},
                                           PickCase{"JustUnderFiveHundred", {499.99f}, true, -499.99f},
                                           PickCase{"EmptyLevel", {}, false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebTest, PressDuringCooldownDoesNothingAndHoldingNeverFires) {
    levelBlocks = {WallAt(20.0f)};
    grapCooldown = 0.05f;
    StepWebHook(camera, PRESS, DT);
    EXPECT_FALSE(web.active);
    for (int frame = 0; frame < 30; frame++) StepWebHook(camera, HOLD, DT);
    EXPECT_FALSE(web.active);
    EXPECT_LE(grapCooldown, 0.0f);
    EXPECT_GT(grapCooldown, -0.3f);  // no floor, but counted only while above 0
    StepWebHook(camera, PRESS, DT);
    EXPECT_TRUE(web.active);
}

TEST_F(WebTest, CooldownRunningOutThisFrameFiresThisFrame) {
    levelBlocks = {WallAt(20.0f)};
    grapCooldown = DT / 2.0f;  // counted down first, to below 0
    StepWebHook(camera, PRESS, DT);
    EXPECT_TRUE(web.active);
    EXPECT_EQ(grapCooldown, 1.0f);
}

TEST_F(WebTest, MissCostsNothingAndKeepsAnOldAnchor) {
    web = WebState{true, {1.0f, 2.0f, 3.0f}};
    StepWebHook(camera, PRESS, DT);  // empty level
    EXPECT_TRUE(web.active);
    EXPECT_EQ(web.anchor.z, 3.0f);
    EXPECT_EQ(grapCooldown, 0.0f);
    levelBlocks = {WallAt(20.0f)};
    StepWebHook(camera, PRESS, DT);  // the next frame may fire
    EXPECT_FLOAT_EQ(web.anchor.z, -20.0f);
}

TEST_F(WebTest, PullFromTheFeetClearsGroundedAndReleaseKeepsVelocity) {
    levelBlocks = {WallAt(20.0f)};
    player.grounded = true;
    StepWebHook(camera, PRESS, DT);  // pulls in the frame of the attach
    const Vector3 toAnchor = Vector3Normalize(Vector3Subtract(web.anchor, player.position));
    EXPECT_GT(toAnchor.y, 0.0f);  // from the feet, so upward too
    EXPECT_FLOAT_EQ(player.velocity.y, toAnchor.y * (400.0f * DT));
    EXPECT_FLOAT_EQ(player.velocity.z, toAnchor.z * (400.0f * DT));
    EXPECT_FALSE(player.grounded);

    StepWebHook(camera, HOLD, DT);
    const Vector3 pulled = player.velocity;
    EXPECT_FLOAT_EQ(pulled.z, 2.0f * toAnchor.z * (400.0f * DT));
    player.grounded = true;
    StepWebHook(camera, RELEASE, DT);
    EXPECT_FALSE(web.active);
    EXPECT_EQ(player.velocity.z, pulled.z);
    EXPECT_TRUE(player.grounded);
    StepWebHook(camera, IDLE, DT);
    EXPECT_EQ(player.velocity.z, pulled.z);
}

TEST_F(WebTest, FeetAtTheAnchorGiveNoPull) {
    web = WebState{true, player.position};
    StepWebHook(camera, HOLD, DT);
    EXPECT_EQ(player.velocity.x, 0.0f);
    EXPECT_EQ(player.velocity.y, 0.0f);
    EXPECT_EQ(player.velocity.z, 0.0f);
}

TEST_F(WebTest, AttachedWithoutTheButtonHeldDoesNotPull) {
    web = WebState{true, {0.0f, 5.0f, -20.0f}};
    StepWebHook(camera, IDLE, DT);
    EXPECT_TRUE(web.active);
    EXPECT_EQ(player.velocity.z, 0.0f);
}

TEST_F(WebTest, RopeStartsAheadRightAndBelowTheEye) {
    const Vector3 start = WebRopeStart(camera);
    EXPECT_FLOAT_EQ(start.x, 0.4f);
    EXPECT_FLOAT_EQ(start.y, 6.5f - 0.3f);
    EXPECT_FLOAT_EQ(start.z, -0.6f);

    TurnView(Vector2{-1047.1976f, 0.0f});  // a quarter turn to the left: facing -X
    UpdateCameraFPS(&camera);
    const Vector3 turned = WebRopeStart(camera);
    EXPECT_NEAR(turned.x, -0.6f, 1e-5f);
    EXPECT_NEAR(turned.z, -0.4f, 1e-5f);
}

}  // namespace
