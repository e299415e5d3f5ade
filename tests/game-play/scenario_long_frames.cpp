// The real game with every frame half a second long, as on a stalled machine:
// each frame is played as a 0.05 s step, so the splash still fades in and the
// first map start lands the player unhurt. Then, in play, the frame in which
// Escape opens the pause screen runs the damage-sound countdown but not the
// hit or web cooldowns, and a right-button release during the pause is never
// seen: the web stays attached, without pull, until the button is pressed again.
#include "core/body.h"
#include "core/health.h"
#include "core/web.h"
#include "raymath.h"
#include "scenario_support.h"

using namespace support;

namespace {

const FixedFrameTime fixedFrameTime(0.5f);

bool ShowsPauseScreen(const script::Frame& f) {
    return !f.WithText("DrawTextEx", "PAUSED").empty();
}

}  // namespace

SCENARIO("half-second frames: splash, map start, the Escape frame, a release during the pause") {
    const script::Frame first = game.Step();
    const script::Call* logo = first.First("DrawTexturePro");
    CHECK(logo != nullptr && logo->color.a == 31);  // 0.05 s of the 0.4 s fade-in: 0.125
    StepToMenu(game);

    StartFirstMap(game);
    bool died = false;
    for (int frame = 0; frame < 100; frame++) {  // five seconds of play
        game.Step();
        died = died || isDead || playerHealth < 100;
    }
    CHECK(!died);
    CHECK(player.grounded);

    // Attached to a point straight above, the right button held: pulled upward.
    web = WebState{true, Vector3Add(player.position, Vector3{0.0f, 50.0f, 0.0f})};
    grapCooldown = 0.9f;  // the press does not fire again
    game.HoldButton(MOUSE_BUTTON_RIGHT);
    game.Step();
    CHECK(web.active && !player.grounded);

    damageSoundCooldown = 2.0f;
    hitCooldown = 0.3f;
    grapCooldown = 0.5f;
    game.Press(KEY_ESCAPE);
    script::Frame f = game.Step();  // the Escape iteration and the first pause frame
    CHECK(ShowsPauseScreen(f));
    CHECK(damageSoundCooldown == 2.0f - 0.05f);
    CHECK(hitCooldown == 0.3f);
    CHECK(grapCooldown == 0.5f);

    game.Release(KEY_ESCAPE);
    game.ReleaseButton(MOUSE_BUTTON_RIGHT);
    game.Step();
    ClickOneFrame(game, 640, 282);  // RESUME
    const Vector3 before = player.velocity;
    f = game.Step();  // the first playing frame after the pause
    CHECK(!ShowsPauseScreen(f));
    CHECK(web.active);
    CHECK(f.Has("DrawLine3D") && f.Has("DrawSphere"));      // the rope is still drawn
    CHECK(player.velocity.y == before.y - 100.0f * 0.05f);  // gravity alone: no pull

    // A press during the cooldown keeps the old anchor and pulls toward it; the next release lets go.
    game.HoldButton(MOUSE_BUTTON_RIGHT);
    const float falling = player.velocity.y;
    game.Step();
    CHECK(web.active);
    CHECK(player.velocity.y > falling);
    game.ReleaseButton(MOUSE_BUTTON_RIGHT);
    f = game.Step();
    CHECK(!web.active);
    CHECK(!f.Has("DrawLine3D"));
}
