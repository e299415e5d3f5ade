#include "sounds.h"

namespace {

// Edges every effect gets, so none starts or stops with a click.
void Finish(Audio& audio, float peak) {
    NormalisePeak(audio, peak);
    FadeEdges(audio, 0.002, 0.02);
}

// A falling, sad sting: three notes stepping down into a low minor chord
// that sags in pitch as it fades.
Audio RenderDeath() {
    Audio audio = MakeAudio(2.8, false);
    const Voice bell{Wave::Bell, 0.004f, 0.5f, 0.2f, 0.35f, 2600, 900, 0.4f, 0.7f, 0, 0.004f, 5.5f, 0.5f};
    const Voice pad{Wave::Saw, 0.02f, 0.9f, 0.55f, 0.9f, 2200, 380, 0.7f, 0.9f, 9, 0.006f, 4.0f, 0.22f};
    const double steps[] = {76, 72, 69};
    for (int i = 0; i < 3; ++i)
        PlayNote(audio, bell, {0.0 + i * 0.24, 0.22, steps[i], 1.0f, -0.3f + 0.3f * i});
    for (double pitch : {45.0, 52.0, 57.0, 60.0}) PlayNote(audio, pad, {0.72, 1.1, pitch, 1.0f, 0.0f, -1.5});
    PlayDrum(audio, Drum::Boom, 0.72, 0.8f, 0.0f);
    AddReverb(audio, 0.85f, 0.4f, 0.5f);
    Finish(audio, 0.85f);
    return audio;
}

// A web shot: a hiss that drops fast in pitch over a falling chirp.
Audio RenderWebShot() {
    Audio audio = MakeAudio(0.32, false);
    PlayNoiseSweep(audio, {0.0, 0.2, 7000, 900, 2.5f, 0.002f, 0.06f, 1.0f, -0.15f, 17});
    PlayNoiseSweep(audio, {0.004, 0.2, 5200, 700, 2.5f, 0.002f, 0.06f, 0.8f, 0.2f, 29});
    const Voice chirp{Wave::Sine, 0.002f, 0.05f, 0.0f, 0.03f, 0, 0, 1, 0.7f, 0, 0, 0, 0.35f};
    PlayNote(audio, chirp, {0.0, 0.08, 98, 1.0f, 0.0f, -26});
    Finish(audio, 0.8f);
    return audio;
}

// A short thud with a grunt of a low buzz on top.
Audio RenderDamage() {
    Audio audio = MakeAudio(0.42, false);
    PlayDrum(audio, Drum::Kick, 0.0, 1.0f, 0.0f);
    PlayNoiseSweep(audio, {0.0, 0.12, 1800, 400, 0.8f, 0.001f, 0.035f, 1.2f, 0.0f, 43});
    const Voice buzz{Wave::Square, 0.005f, 0.08f, 0.3f, 0.08f, 1400, 500, 0.08f, 1.0f, 12, 0, 0, 0.22f};
    PlayNote(audio, buzz, {0.01, 0.12, 45, 1.0f, 0.0f, -5});
    Finish(audio, 0.8f);
    return audio;
}

// A soft, short tick for the menu's hover.
Audio RenderHoverTick() {
    Audio audio = MakeAudio(0.07, false);
    const Voice tick{Wave::Sine, 0.0015f, 0.012f, 0.0f, 0.02f, 0, 0, 1, 0.7f, 0, 0, 0, 0.8f};
    PlayNote(audio, tick, {0.0, 0.03, 97, 1.0f, 0.0f});
    PlayNote(audio, tick, {0.0, 0.02, 104, 0.3f, 0.0f});
    Finish(audio, 0.25f);
    return audio;
}

}  // namespace

std::vector<Effect> AllEffects() {
    return {{"die.wav", RenderDeath},
            {"grap.wav", RenderWebShot},
            {"damage.wav", RenderDamage},
            {"click.wav", RenderHoverTick}};
}
