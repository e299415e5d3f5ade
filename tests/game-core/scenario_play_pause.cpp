// The real game at 1280 x 720 from the menu into play: the map start, the HUD
// numbers, the death overlay's fade, Escape into the pause screen, RESUME,
// SETTINGS and BACK, LEAVE, and a close request on the menu afterwards.
#include "core/body.h"
#include "core/health.h"
#include "core/web.h"
#include "scenario_support.h"

using namespace support;

namespace {
const FixedFrameTime fixedFrameTime(0.125f);

const Color WHITE_C = {255, 255, 255, 255};

bool ShowsHud(const script::Frame& f) {
    return Has(f, "DrawLine", {630, 360, 650, 360}, WHITE_C);
}
bool ShowsPauseScreen(const script::Frame& f) {
    return !f.WithText("DrawTextEx", "PAUSED").empty();
}
bool ShowsPauseSettings(const script::Frame& f) {
    return !f.WithText("DrawTextEx", "SETTINGS").empty() && !f.Has("BeginMode3D");
}
// The veil of the death overlay, with its alpha; -1 when not drawn.
int DeathVeilAlpha(const script::Frame& f) {
    const script::Call* veil = Find(f, "DrawRectangle", {0, 0, 1280, 720});
    return veil == nullptr ? -1 : veil->color.a;
}
}  // namespace

SCENARIO("map start, HUD, death, pause, resume, settings, leave") {
    StepToMenu(game);
    script::Frame start = StartFirstMap(game);

    // Map start: cursor locked, front-end music gone, in-game music on, then the first playing frame.
    CHECK(CallsAre(start,
                   {"DisableCursor", "EnableCursor", "StopMusicStream", "UnloadMusicStream",
                    "PlayMusicStream", "BeginDrawing"},
                   {"DisableCursor", "StopMusicStream music.wav", "UnloadMusicStream music.wav",
                    "PlayMusicStream city.wav", "BeginDrawing"}));
    CHECK(HasOn(start, "UpdateMusicStream", "city.wav"));
    CHECK(ShowsHud(start));
    CHECK(start.Has("BeginTextureMode"));  // the shadow pass runs before the frame opens
    CHECK(IndexOf(start, "EndTextureMode") < IndexOf(start, "BeginDrawing"));

    // HUD at 1280 x 720, with a full cooldown bar.
    grapCooldown = 2.0f;
    script::Frame f = game.Step();
    CHECK(ShowsHud(f));
    CHECK(Has(f, "DrawLine", {640, 350, 640, 370}, WHITE_C));
    CHECK(Has(f, "DrawRectangle", {1090, 658, 180, 52}, Color{0, 0, 0, 89}));
    CHECK(Find(f, "DrawRectangle", {1100, 680}) != nullptr);
    CHECK(Has(f, "DrawRectangleLines", {1100, 680, 160, 20}, WHITE_C));
    CHECK(Find(f, "DrawTextEx", {1135, 682, 16, 2}) != nullptr);
    CHECK(Has(f, "DrawRectangle", {480, 660, 320, 10}, Color{80, 80, 80, 89}));
    CHECK(Has(f, "DrawRectangle", {480, 660, 320, 10}, Color{102, 191, 255, 216}));
    CHECK(!f.Has("DrawFPS"));
    CHECK(!f.Has("EnableCursor") && !f.Has("DisableCursor"));

    // Death below -30: the overlay replaces the HUD, fading in over three seconds.
    player.position.y = -100.0f;
    f = game.Step();
    CHECK(isDead);
    CHECK(!ShowsHud(f));
    CHECK(DeathVeilAlpha(f) == 0);
    game.SetFrameTime(0.03125f);         // a binary fraction: 16 frames make exactly half a second
    const int alphas[] = {42, 84, 127};  // deathTimer 2.5, 2.0, 1.5
    for (int expected : alphas) {
        for (int frame = 0; frame < 16; frame++) f = game.Step();
        CHECK(DeathVeilAlpha(f) == expected);
        CHECK(!ShowsHud(f));
        CHECK(f.Has("DrawTexture") || !f.WithText("DrawTextEx", "YOU DIED").empty());
    }

    // Escape during the death: no frame presented for it, the first pause frame follows at once.
    game.Press(KEY_ESCAPE);
    f = game.Step();
    game.Release(KEY_ESCAPE);
    CHECK(f.Count("BeginDrawing") == 1);
    CHECK(!ShowsHud(f) && DeathVeilAlpha(f) == 178);  // the pause veil alone: no death overlay
    CHECK(ShowsPauseScreen(f));
    CHECK(
        CallsAre(f, {"PlayMusicStream", "PauseMusicStream", "EnableCursor", "BeginDrawing"},
                 {"PlayMusicStream pause.wav", "PauseMusicStream city.wav", "EnableCursor", "BeginDrawing"}));
    CHECK(Has(f, "DrawRectangleRec", {530, 320, 220, 45},
              Color{80, 80, 80, 255}));  // SETTINGS under the pointer
    CHECK(Has(f, "DrawRectangleRec", {530, 260, 220, 45}, Color{45, 45, 60, 255}));
    CHECK(f.Has("BeginTextureMode") && f.Has("BeginMode3D"));
    const float deathTimerPaused = deathTimer;

    // Nothing advances while paused.
    f = game.Step();
    CHECK(ShowsPauseScreen(f) && deathTimer == deathTimerPaused);
    CHECK(HasOn(f, "UpdateMusicStream", "pause.wav") && !HasOn(f, "UpdateMusicStream", "city.wav"));
    CHECK(!f.Has("EnableCursor"));

    // RESUME: the pause frame is drawn once more, then play goes on with the death timer.
    f = ClickOneFrame(game, 640, 282);
    CHECK(ShowsPauseScreen(f));
    CHECK(CallsAre(f, {"DisableCursor", "StopMusicStream", "ResumeMusicStream"},
                   {"DisableCursor", "StopMusicStream pause.wav", "ResumeMusicStream city.wav"}));
    f = game.Step();
    CHECK(!ShowsPauseScreen(f) && DeathVeilAlpha(f) >= 127);
    CHECK(deathTimer < deathTimerPaused);

    // Escape with a left press polled together: the first pause frame finds the
    // pointer on SETTINGS and opens the settings page from the next frame.
    game.Press(KEY_ESCAPE);
    game.HoldButton(MOUSE_BUTTON_LEFT);
    f = game.Step();
    game.Release(KEY_ESCAPE);
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    CHECK(ShowsPauseScreen(f));
    f = game.Step();
    CHECK(ShowsPauseSettings(f));
    CHECK(!f.Has("BeginTextureMode"));  // no shadow pass and no level on the page
    CHECK(HasOn(f, "UpdateMusicStream", "pause.wav"));

    // BACK (200 x 46 at (540, 575)) returns to the pause screen from the next frame.
    f = ClickOneFrame(game, 640, 598);
    CHECK(HasOn(f, "SaveFileText", "settings.json"));
    f = game.Step();
    CHECK(ShowsPauseScreen(f));

    // LEAVE: both tunes stop, the cursor is shown, the menu's map screen follows, silent.
    f = ClickOneFrame(game, 640, 402);
    CHECK(ShowsPauseScreen(f));
    CHECK(CallsAre(f, {"EnableCursor", "StopMusicStream"},
                   {"EnableCursor", "StopMusicStream pause.wav", "StopMusicStream city.wav"}));
    f = game.Step();
    CHECK(IsMapScreenFrame(f));
    CHECK(!f.Has("UpdateMusicStream") && !f.Has("PlayMusicStream"));

    // A close request on the menu: shut-down without the front-end music, which is gone.
    game.RequestClose();
    script::Frame shutdown = game.Step();
    CHECK(game.Ended());
    CHECK(HasOn(shutdown, "SaveFileText", "settings.json"));
    CHECK(!HasOn(shutdown, "StopMusicStream", "music.wav") &&
          !HasOn(shutdown, "UnloadMusicStream", "music.wav"));
    CHECK(IndexOf(shutdown, "UnloadMusicStream", "city.wav") < IndexOf(shutdown, "CloseAudioDevice"));
    CHECK(IndexOf(shutdown, "CloseAudioDevice") < IndexOf(shutdown, "CloseWindow"));
}
