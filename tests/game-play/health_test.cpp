// Impact and fall damage, the damage-sound throttle, death and respawn.
#include "core/health.h"

#include <cmath>

#include "core/body.h"
#include "core/camera.h"
#include "core/web.h"
#include "play_fixture.h"

namespace {

class HealthTest : public PlayTest {};

struct DamageCase {
    float amount;  // impact speed, or drop height
    int damage;
};

class ImpactDamage : public HealthTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ImpactDamage, CostsPerSpeed) {
    CheckImpactDamage(GetParam().amount);
    EXPECT_EQ(playerHealth, 100 - GetParam().damage);
    EXPECT_FLOAT_EQ(hitCooldown, GetParam().damage > 0 ? 0.35f : 0.0f);
    EXPECT_FLOAT_EQ(damageSoundCooldown, GetParam().damage > 0 ? 5.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ImpactDamage,
                         ::testing::Values(DamageCase{5.0f, 0}, DamageCase{std::nextafter(5.0f, 6.0f), 1},
                                           DamageCase{31.67f, 2}, DamageCase{65.0f, 4},
                                           DamageCase{200.0f, 14}, DamageCase{1338.0f, 99},
                                           DamageCase{1339.0f, 100}, DamageCase{4e13f, 100},
                                           DamageCase{INFINITY, 100}));

class FallDamage : public HealthTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(FallDamage, CostsPerDropBeyondTwo) {
    fallPeakY = GetParam().amount;
    player.position.y = 0.0f;
    player.grounded = true;  // just landed
    SettleFallDamage(false);
    EXPECT_EQ(playerHealth, 100 - GetParam().damage);
    EXPECT_EQ(fallPeakY, 0.0f);
    EXPECT_EQ(hitCooldown, 0.0f);  // fall damage has no cooldown
}

INSTANTIATE_TEST_SUITE_P(Drops, FallDamage,
                         ::testing::Values(DamageCase{2.0f, 0}, DamageCase{std::nextafter(2.0f, 3.0f), 1},
                                           DamageCase{22.0f, 1}, DamageCase{41.97f, 2}, DamageCase{100.0f, 4},
                                           DamageCase{1e30f, 100}, DamageCase{INFINITY, 100}));

struct PeakCase {
    const char* name;
    bool wasGrounded, grounded;
    float y;
    float expectedPeak;  // from a peak of 10
};

class FallPeak : public HealthTest, public ::testing::WithParamInterface<PeakCase> {};

TEST_P(FallPeak, FollowsTheHighestPointInTheAir) {
    const PeakCase& c = GetParam();
    fallPeakY = 10.0f;
    player.position.y = c.y;
    player.grounded = c.grounded;
    SettleFallDamage(c.wasGrounded);
    EXPECT_EQ(fallPeakY, c.expectedPeak);
}

INSTANTIATE_TEST_SUITE_P(States, FallPeak,
                         ::testing::Values(PeakCase{"AirRising", false, false, 12.0f, 12.0f},
                                           PeakCase{"AirFalling", false, false, 3.0f, 10.0f},
                                           PeakCase{"LeftGround", true, false, 3.0f, 3.0f},
                                           PeakCase{"Standing", true, true, 3.0f, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthTest, HitCooldownBlocksImpactsForPointThreeFiveSecondsOfLivingPlay) {
    CheckImpactDamage(65.0f);
    CheckImpactDamage(65.0f);  // same pass
    EXPECT_EQ(playerHealth, 96);
    for (int frame = 0; frame < 3; frame++) ASSERT_TRUE(RunLifeStep(0.1f));
    CheckImpactDamage(65.0f);
    EXPECT_EQ(playerHealth, 96);
    ASSERT_TRUE(RunLifeStep(0.1f));
    CheckImpactDamage(65.0f);
    EXPECT_EQ(playerHealth, 92);
}

TEST_F(HealthTest, HealthNeverGoesBelowZero) {
    playerHealth = 3;
    CheckImpactDamage(200.0f);
    EXPECT_EQ(playerHealth, 0);
    playerHealth = 1;
    fallPeakY = 500.0f;
    player.grounded = true;
    SettleFallDamage(false);
    EXPECT_EQ(playerHealth, 0);
}

TEST_F(HealthTest, DamageSoundThrottleArmsWithoutASoundAndIsNotExtended) {
    PlayDamageSoundThrottled();
    EXPECT_EQ(damageSoundCooldown, 5.0f);
    RunDamageSoundCountdown(1.0f);
    PlayDamageSoundThrottled();  // silent, and does not re-arm
    EXPECT_EQ(damageSoundCooldown, 4.0f);
    RunDamageSoundCountdown(4.0f);
    RunDamageSoundCountdown(4.0f);  // stays at 0: counts only while above 0
    EXPECT_EQ(damageSoundCooldown, 0.0f);
    PlayDamageSoundThrottled();
    EXPECT_EQ(damageSoundCooldown, 5.0f);
}

struct DeathHeightCase {
    float y;
    bool dies;
};

class DeathHeight : public HealthTest, public ::testing::WithParamInterface<DeathHeightCase> {};

TEST_P(DeathHeight, DiesStrictlyBelowMinusThirty) {
    web.active = true;
    player.position.y = GetParam().y;
    EXPECT_EQ(RunLifeStep(0.01f), !GetParam().dies);
    EXPECT_EQ(isDead, GetParam().dies);
    EXPECT_EQ(web.active, !GetParam().dies);
    EXPECT_EQ(deathTimer, GetParam().dies ? 3.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Heights, DeathHeight,
                         ::testing::Values(DeathHeightCase{-30.0f, false},
                                           DeathHeightCase{std::nextafter(-30.0f, -31.0f), true},
                                           DeathHeightCase{-1000.0f, true}));

TEST_F(HealthTest, DeathFrameFreezesTheHitCooldown) {
    playerHealth = 0;
    hitCooldown = 0.2f;
    EXPECT_FALSE(RunLifeStep(0.1f));
    EXPECT_TRUE(isDead);
    EXPECT_EQ(hitCooldown, 0.2f);
    EXPECT_FALSE(RunLifeStep(0.1f));
    EXPECT_EQ(hitCooldown, 0.2f);
}

TEST_F(HealthTest, ThreeSecondDeathRespawnsAndKeepsWhatItShould) {
    player = Body{{7.0f, -40.0f, 3.0f}, {1.0f, -50.0f, 2.0f}, {0.5f, 0.0f, -0.5f}, true};
    lookRotation = Vector2{2.0f, 0.7f};
    grapCooldown = 0.4f;
    damageSoundCooldown = 2.0f;
    ASSERT_FALSE(RunLifeStep(0.5f));  // dies
    playerHealth = 0;
    hitCooldown = 0.3f;
    for (int frame = 0; frame < 5; frame++) {
        ASSERT_FALSE(RunLifeStep(0.5f));
        ASSERT_TRUE(isDead) << "frame " << frame;
    }
    EXPECT_FALSE(RunLifeStep(0.5f));  // the respawn frame reads no input either
    EXPECT_FALSE(isDead);
    EXPECT_EQ(player.position.x, 0.0f);
    EXPECT_EQ(player.position.y, 5.0f);
    EXPECT_EQ(player.position.z, 0.0f);
    EXPECT_EQ(player.velocity.x, 0.0f);
    EXPECT_EQ(player.velocity.y, 0.0f);
    EXPECT_EQ(player.velocity.z, 0.0f);
    EXPECT_EQ(playerHealth, 100);
    EXPECT_EQ(hitCooldown, 0.0f);
    EXPECT_EQ(lookRotation.y, 0.0f);
    EXPECT_EQ(fallPeakY, 5.0f);
    // Kept:
    EXPECT_EQ(lookRotation.x, 2.0f);
    EXPECT_EQ(player.direction.x, 0.5f);
    EXPECT_TRUE(player.grounded);
    EXPECT_LE(deathTimer, 0.0f);
    EXPECT_EQ(grapCooldown, 0.4f);
    EXPECT_EQ(damageSoundCooldown, 2.0f);
}

}  // namespace
