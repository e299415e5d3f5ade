// The order of the playing frame's steps, with the input supplied by a fake reader.
#include <cmath>

#include "core/body.h"
#include "core/camera.h"
#include "core/health.h"
#include "core/level.h"
#include "core/play.h"
#include "core/web.h"
#include "engine_script.h"
#include "play_fixture.h"

namespace {

PlayInput fakeInput = {};
int inputReads = 0;

PlayInput ReadFakeInput(void) {
    inputReads++;
    return fakeInput;
}

class FrameTest : public PlayTest {
  protected:
    Camera3D camera = {};
    const float dt = 1.0f / 120.0f;
    void SetUp() override {
        PlayTest::SetUp();
        PlaceCameraAtStartup(&camera);
        fakeInput = PlayInput{};
        inputReads = 0;
    }
    void Frame() {
        script::SetFrameTime(dt);
        StepPlayingFrame(&camera, dt, ReadFakeInput);
    }
};

TEST_F(FrameTest, DeathFrameDeadFramesAndRespawnFrameReadNoInput) {
    levelBlocks = {Floor(0.0f)};
    player.position.y = -31.0f;  // below the floor: the body still falls while dead
    fakeInput.forward = 1;
    fakeInput.mouseDelta = Vector2{100.0f, 0.0f};
    Frame();
    EXPECT_TRUE(isDead);
    EXPECT_EQ(inputReads, 0);
    EXPECT_EQ(lookRotation.x, 0.0f);
    EXPECT_LT(player.velocity.y, 0.0f);

    int frames = 1;
    while (isDead && frames < 1000) {
        Frame();
        frames++;
    }
    EXPECT_EQ(frames, 1 + 360);  // three seconds at 120 frames per second, respawn frame included
    EXPECT_EQ(inputReads, 0);
    EXPECT_FALSE(isDead);
    EXPECT_EQ(lookRotation.x, 0.0f);

    Frame();
    EXPECT_EQ(inputReads, 1);
    EXPECT_FLOAT_EQ(lookRotation.x, -0.15f);
}

TEST_F(FrameTest, HealthZeroDiesInTheNextFrame) {
    // Running into a wall at 200 units/s takes 14; from 14 health that leaves 0.
    playerHealth = 14;
    levelBlocks = {BoundingBox{{0.7f, -5.0f, -5.0f}, {5.0f, 20.0f, 5.0f}}};
    player.velocity = Vector3{200.0f, 0.0f, 0.0f};
    Frame();
    EXPECT_EQ(playerHealth, 0);
    EXPECT_FALSE(isDead);
    EXPECT_EQ(inputReads, 1);
    Frame();
    EXPECT_TRUE(isDead);
    EXPECT_EQ(inputReads, 1);
}

TEST_F(FrameTest, DeathReleasesTheWebAndFreezesItsCooldown) {
    levelBlocks = {BoundingBox{{-5.0f, 0.0f, -30.0f}, {5.0f, 20.0f, -20.0f}}};
    fakeInput.web = WebButton{true, false, true};
    Frame();
    ASSERT_TRUE(web.active);
    EXPECT_EQ(grapCooldown, 1.0f);
    fakeInput.web = WebButton{false, false, true};
    Frame();
    const float cooldown = grapCooldown;
    EXPECT_FLOAT_EQ(cooldown, 1.0f - dt);

    playerHealth = 0;
    Frame();
    EXPECT_TRUE(isDead);
    EXPECT_FALSE(web.active);
    while (isDead) Frame();
    EXPECT_EQ(grapCooldown, cooldown);  // the respawn frame does not run the web hook either
    Frame();
    EXPECT_FALSE(web.active);  // the held button does nothing until pressed again
    EXPECT_FLOAT_EQ(grapCooldown, cooldown - dt);
}

TEST_F(FrameTest, GroundedIsSampledAfterTheWebHook) {
    // Standing on the floor with the web pulling: the frame starts airborne, and
    // the collision pass puts the body back on the floor, so it counts as a
    // landing from the peak (here 4 above the floor: 1 health).
    levelBlocks = {Floor(5.0f), BoundingBox{{-5.0f, 0.0f, -30.0f}, {5.0f, 40.0f, -20.0f}}};
    player.grounded = true;
    fallPeakY = 9.0f;
    fakeInput.web = WebButton{true, false, true};
    Frame();
    ASSERT_TRUE(web.active);
    EXPECT_TRUE(player.grounded);
    EXPECT_EQ(playerHealth, 99);
    EXPECT_EQ(fallPeakY, player.position.y);
}

TEST_F(FrameTest, OneFrameMovesTurnsAndPlacesTheCamera) {
    levelBlocks = {Floor(5.0f)};
    player.grounded = true;
    fakeInput.forward = 1;
    fakeInput.mouseDelta = Vector2{100.0f, 0.0f};
    Frame();
    EXPECT_EQ(inputReads, 1);
    EXPECT_TRUE(player.grounded);
    EXPECT_GT(player.position.x, 0.0f);  // steered by this frame's yaw, turned right
    EXPECT_LT(player.position.z, 0.0f);
    EXPECT_GT(headTimer, 0.0f);
    EXPECT_NEAR(camera.target.x - camera.position.x, sinf(0.15f), 1e-6f);
}

TEST_F(FrameTest, WebAimsAlongThePreviousFramesCamera) {
    // A wall along the start-up view and one to the right, where this frame's mouse turns the view.
    levelBlocks = {BoundingBox{{-5.0f, 0.0f, -30.0f}, {5.0f, 20.0f, -20.0f}},
                   BoundingBox{{20.0f, 0.0f, -5.0f}, {30.0f, 20.0f, 5.0f}}};
    fakeInput.mouseDelta = Vector2{1047.1976f, 0.0f};  // a quarter turn to the right
    fakeInput.web = WebButton{true, false, true};
    Frame();
    ASSERT_TRUE(web.active);
    EXPECT_FLOAT_EQ(web.anchor.z, -20.0f);
    EXPECT_FLOAT_EQ(web.anchor.y, 6.5f);
    EXPECT_NEAR(camera.target.x - camera.position.x, 1.0f, 1e-3f);  // this frame ends looking right
}

struct DeadLandingCase {
    const char* name;
    bool deadOnEntry;  // false: the frame's own death check kills
};

class DeadLanding : public FrameTest, public ::testing::WithParamInterface<DeadLandingCase> {};

TEST_P(DeadLanding, CostsNoFallDamage) {
    // Feet below -30, falling onto a floor just beneath them from a peak 80 units up.
    levelBlocks = {Floor(-31.05f)};
    player.position.y = -31.0f;
    player.velocity.y = -10.0f;
    fallPeakY = 50.0f;
    isDead = GetParam().deadOnEntry;
    deathTimer = isDead ? 2.0f : 0.0f;
    Frame();
    ASSERT_TRUE(isDead);
    ASSERT_TRUE(player.grounded);  // it did land
    EXPECT_EQ(playerHealth, 100);
    EXPECT_EQ(fallPeakY, 50.0f);
    EXPECT_EQ(damageSoundCooldown, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Frames, DeadLanding,
                         ::testing::Values(DeadLandingCase{"FrameOfDeath", false},
                                           DeadLandingCase{"WhileDead", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTest, MapStartResetsPlayAndKeepsTheBlends) {
    player = Body{{3.0f, -40.0f, 1.0f}, {1.0f, 2.0f, 3.0f}, {1.0f, 0.0f, 0.0f}, true};
    lookRotation = Vector2{1.0f, 1.0f};
    isDead = true;
    deathTimer = 1.0f;
    playerHealth = 0;
    hitCooldown = 0.2f;
    grapCooldown = 0.5f;
    damageSoundCooldown = 3.0f;
    fallPeakY = 50.0f;
    web = WebState{true, {1.0f, 2.0f, 3.0f}};
    headLerp = 0.3f;
    ResetPlayForMapStart();
    EXPECT_EQ(player.position.y, 5.0f);
    EXPECT_EQ(player.velocity.x, 0.0f);
    EXPECT_EQ(player.direction.x, 0.0f);
    EXPECT_FALSE(player.grounded);
    EXPECT_EQ(lookRotation.x, 0.0f);
    EXPECT_EQ(lookRotation.y, 0.0f);
    EXPECT_FALSE(isDead);
    EXPECT_EQ(deathTimer, 0.0f);
    EXPECT_EQ(playerHealth, 100);
    EXPECT_EQ(hitCooldown, 0.0f);
    EXPECT_EQ(grapCooldown, 0.0f);
    EXPECT_EQ(fallPeakY, 5.0f);
    EXPECT_FALSE(web.active);
    // Kept:
    EXPECT_EQ(web.anchor.z, 3.0f);
    EXPECT_EQ(damageSoundCooldown, 3.0f);
    EXPECT_EQ(headLerp, 0.3f);
}

}  // namespace
