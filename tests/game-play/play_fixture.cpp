#include "play_fixture.h"

#include "core/body.h"
#include "core/camera.h"
#include "core/health.h"
#include "core/level.h"
#include "core/play.h"
#include "core/web.h"
#include "engine_script.h"

static void ResetEverything() {
    levelBlocks.clear();
    ResetPlayForMapStart();
    web.anchor = Vector3{0.0f, 0.0f, 0.0f};
    headLerp = 1.0f;
    headTimer = 0.0f;
    walkLerp = 0.0f;
    lean = Vector2{0.0f, 0.0f};
    damageSoundCooldown = 0.0f;
    damageSoundLoaded = false;
    dieSoundLoaded = false;
    grapSoundLoaded = false;
    script::SetFrameTime(1.0f / 120.0f);
}

void PlayTest::SetUp() {
    ResetEverything();
}
void PlayTest::TearDown() {
    ResetEverything();
}

BoundingBox Floor(float top) {
    return BoundingBox{{-1000.0f, top - 10.0f, -1000.0f}, {1000.0f, top, 1000.0f}};
}

void RunBodyFrames(int frames, float dt, std::int8_t side, std::int8_t forward, bool crouch) {
    script::SetFrameTime(dt);
    for (int i = 0; i < frames; i++) UpdateBody(&player, lookRotation.x, side, forward, false, crouch);
}
