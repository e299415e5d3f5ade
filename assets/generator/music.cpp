#include "music.h"

#include <cmath>

namespace {

// Timing of one piece in beats; four beats to the bar.
struct Tempo {
    double bpm;
    int bars;
    double Seconds(double beats) const { return beats * 60.0 / bpm; }
    double Length() const { return Seconds(bars * 4.0); }
};

// A melody or bass line: (beat within the bar, length in beats, MIDI note).
struct Step {
    double beat, length, pitch;
};

void PlayLine(Audio& out, const Tempo& tempo, const Voice& voice, const std::vector<std::vector<Step>>& bars,
              float velocity, float pan) {
    for (size_t bar = 0; bar < bars.size(); ++bar)
        for (const Step& step : bars[bar]) {
            Note note{tempo.Seconds(bar * 4.0 + step.beat), tempo.Seconds(step.length), step.pitch, velocity,
                      pan};
            PlayNote(out, voice, note);
        }
}

// Holds every chord for its whole bar, voices spread across the stereo field.
void PlayPad(Audio& out, const Tempo& tempo, const Voice& voice,
             const std::vector<std::vector<double>>& chords, float velocity) {
    for (size_t bar = 0; bar < chords.size(); ++bar)
        for (size_t n = 0; n < chords[bar].size(); ++n) {
            float pan =
                chords[bar].size() > 1 ? -0.6f + 1.2f * float(n) / float(chords[bar].size() - 1) : 0.0f;
            PlayNote(out, voice,
                     {tempo.Seconds(bar * 4.0), tempo.Seconds(4.0), chords[bar][n], velocity, pan});
        }
}

// Walks the chord tones up and down, one note per `every` beats.
void PlayArpeggio(Audio& out, const Tempo& tempo, const Voice& voice,
                  const std::vector<std::vector<double>>& chords, double every, double octave,
                  float velocity) {
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const std::vector<double>& chord = chords[bar];
        std::vector<double> order = chord;
        for (size_t i = chord.size() - 1; i > 0; --i)
            order.push_back(chord[i - 1] + 12.0);  // up, then up an octave
        int steps = int(4.0 / every);
        for (int s = 0; s < steps; ++s) {
            float pan = (s % 2 == 0) ? -0.35f : 0.35f;
            float accent = (s % 4 == 0) ? 1.0f : 0.75f;
            PlayNote(out, voice,
                     {tempo.Seconds(bar * 4.0 + s * every), tempo.Seconds(every * 0.9),
                      order[size_t(s) % order.size()] + octave, velocity * accent, pan});
        }
    }
}

// A drum pattern over one bar on a sixteenth grid: one character per step,
// '.' silent, 'x' a hit, 'o' a soft hit.
struct DrumRow {
    Drum drum;
    const char* pattern;  // 16 characters
    float velocity, pan;
};

void PlayDrums(Audio& out, const Tempo& tempo, const std::vector<DrumRow>& rows, int firstBar, int bars) {
    for (int bar = firstBar; bar < firstBar + bars; ++bar)
        for (const DrumRow& row : rows)
            for (int s = 0; s < 16; ++s) {
                char c = row.pattern[s];
                if (c == '.') continue;
                PlayDrum(out, row.drum, tempo.Seconds(bar * 4.0 + s * 0.25),
                         row.velocity * (c == 'o' ? 0.55f : 1.0f), row.pan);
            }
}

// Bus mixing: each part is rendered on its own looping buffer so that it can
// get its own amount of echo and room before the mix.
Audio Bus(const Tempo& tempo) {
    return MakeAudio(tempo.Length(), true);
}

// Calm and heroic: D major, a horn-like tune over a warm pad.
Audio RenderMenuTune() {
    const Tempo tempo{100, 8};
    const std::vector<std::vector<double>> chords = {{62, 66, 69, 74}, {61, 64, 69, 73}, {59, 62, 66, 71},
                                                     {59, 62, 67, 71}, {62, 66, 69, 74}, {61, 64, 69, 73},
                                                     {59, 62, 67, 71}, {61, 64, 69, 76}};
    const double roots[] = {38, 45, 47, 43, 38, 45, 43, 45};
    // The opening phrase returns in the second half.
    const std::vector<Step> opening = {{0, 1.5, 69}, {1.5, 0.5, 74}, {2, 1, 76}, {3, 1, 78}};
    const std::vector<std::vector<Step>> melody = {opening,
                                                   {{0, 2, 76}, {2, 1, 73}, {3, 1, 69}},
                                                   {{0, 1.5, 71}, {1.5, 0.5, 74}, {2, 2, 78}},
                                                   {{0, 1, 79}, {1, 1, 78}, {2, 1, 76}, {3, 1, 74}},
                                                   opening,
                                                   {{0, 2, 81}, {2, 1, 79}, {3, 1, 76}},
                                                   {{0, 1, 78}, {1, 1, 76}, {2, 1, 74}, {3, 1, 71}},
                                                   {{0, 2, 73}, {2, 1, 76}, {3, 1, 69}}};
    std::vector<std::vector<Step>> bass;
    for (double root : roots) bass.push_back({{0, 1.8, root}, {2, 1.3, root}, {3.5, 0.5, root + 7}});

    const Voice pad{Wave::Saw, 0.6f, 1.0f, 0.8f, 1.2f, 1500, 1100, 1.5f, 0.7f, 7, 0, 0, 0.08f};
    const Voice horn{Wave::Saw, 0.06f, 0.4f, 0.75f, 0.35f, 3200, 1700, 0.25f, 0.9f, 4, 0.004f, 5.2f, 0.2f};
    const Voice bassVoice{Wave::Triangle, 0.01f, 0.5f, 0.6f, 0.2f, 0, 0, 1, 0.7f, 0, 0, 0, 0.3f};
    const Voice pluck{Wave::Bell, 0.003f, 0.25f, 0.0f, 0.3f, 0, 0, 1, 0.7f, 0, 0, 0, 0.07f};

    Audio music = Bus(tempo), wet = Bus(tempo);
    PlayPad(wet, tempo, pad, chords, 1.0f);
    PlayLine(wet, tempo, horn, melody, 1.0f, 0.1f);
    PlayArpeggio(wet, tempo, pluck, chords, 0.5, 12, 1.0f);
    AddEcho(wet, tempo.Seconds(0.75), 0.3f, 0.25f);
    AddReverb(wet, 0.84f, 0.35f, 0.45f);
    PlayLine(music, tempo, bassVoice, bass, 1.0f, 0.0f);
    PlayDrums(music, tempo,
              {{Drum::Kick, "x.......o.......", 0.45f, 0.0f},
               {Drum::Shaker, "..o...o...o...o.", 0.35f, 0.3f},
               {Drum::Rim, "....x.......x...", 0.18f, -0.2f}},
              0, tempo.bars);
    Mix(music, wet, 1.0f);
    NormalisePeak(music, 0.85f);
    return music;
}

// Driving: A minor at 128 beats a minute, pulsing bass, four-on-the-floor.
Audio RenderCityTune() {
    const Tempo tempo{128, 8};
    const std::vector<std::vector<double>> chords = {{57, 60, 64, 69}, {57, 60, 65, 69}, {55, 60, 64, 67},
                                                     {55, 59, 62, 67}, {57, 60, 64, 69}, {57, 60, 65, 69},
                                                     {55, 60, 64, 67}, {56, 59, 64, 68}};
    const double roots[] = {33, 29, 36, 31, 33, 29, 36, 28};
    // The hook opens each half of the loop.
    const std::vector<Step> hook = {{0, 0.5, 76}, {0.75, 0.25, 79}, {1, 0.5, 81},  {1.5, 0.5, 79},
                                    {2, 1, 76},   {3, 0.5, 74},     {3.5, 0.5, 76}};
    const std::vector<std::vector<Step>> lead = {
        hook,
        {{0, 0.5, 77}, {0.75, 0.25, 76}, {1, 0.5, 74}, {1.5, 0.5, 72}, {2, 1.5, 69}, {3.5, 0.5, 72}},
        {{0, 0.5, 76},
         {0.75, 0.25, 79},
         {1, 0.5, 84},
         {1.5, 0.5, 83},
         {2, 1, 79},
         {3, 0.5, 76},
         {3.5, 0.5, 79}},
        {{0, 1.5, 79}, {1.5, 0.5, 81}, {2, 0.5, 83}, {2.5, 0.5, 81}, {3, 1, 79}},
        hook,
        {{0, 0.5, 77}, {0.5, 0.5, 81}, {1, 0.5, 84}, {1.5, 0.5, 81}, {2, 1, 77}, {3, 1, 76}},
        {{0, 0.5, 79},
         {0.5, 0.5, 76},
         {1, 0.5, 72},
         {1.5, 0.5, 76},
         {2, 1, 79},
         {3, 0.5, 84},
         {3.5, 0.5, 83}},
        {{0, 1, 80}, {1, 0.5, 83}, {1.5, 0.5, 80}, {2, 1, 76}, {3, 1, 71}}};
    std::vector<std::vector<Step>> bass, stabs;
    for (size_t bar = 0; bar < 8; ++bar) {
        std::vector<Step> line;
        for (int e = 0; e < 8; ++e) line.push_back({e * 0.5, 0.4, roots[bar] + (e % 4 == 2 ? 12 : 0)});
        bass.push_back(line);
        std::vector<Step> hits;
        for (double beat : {0.5, 1.5, 2.5, 3.25})
            for (double pitch : chords[bar]) hits.push_back({beat, 0.2, pitch});
        stabs.push_back(hits);
    }

    const Voice bassVoice{Wave::Saw, 0.004f, 0.12f, 0.5f, 0.06f, 2200, 260, 0.07f, 1.6f, 5, 0, 0, 0.32f};
    const Voice leadVoice{Wave::Square, 0.008f, 0.2f, 0.6f,   0.12f, 4200, 1800,
                          0.12f,        1.0f,   6,    0.003f, 6.0f,  0.2f};
    const Voice stabVoice{Wave::Saw, 0.004f, 0.09f, 0.0f, 0.08f, 3500, 700, 0.06f, 1.2f, 9, 0, 0, 0.07f};
    const Voice padVoice{Wave::Saw, 0.3f, 1.0f, 0.7f, 0.6f, 1000, 800, 1.0f, 0.7f, 10, 0, 0, 0.06f};

    Audio music = Bus(tempo), wet = Bus(tempo);
    PlayLine(music, tempo, bassVoice, bass, 1.0f, 0.0f);
    PlayLine(wet, tempo, leadVoice, lead, 1.0f, 0.15f);
    PlayLine(wet, tempo, stabVoice, stabs, 1.0f, -0.25f);
    PlayPad(wet, tempo, padVoice, chords, 1.0f);
    AddEcho(wet, tempo.Seconds(0.75), 0.35f, 0.3f);
    AddReverb(wet, 0.78f, 0.4f, 0.3f);
    PlayDrums(music, tempo,
              {{Drum::Kick, "x...x...x...x...", 0.95f, 0.0f},
               {Drum::Snare, "....x.......x...", 0.6f, 0.05f},
               {Drum::ClosedHat, "oxoxoxoxoxoxoxox", 0.3f, 0.35f},
               {Drum::OpenHat, "..x...x...x...x.", 0.12f, -0.3f}},
              0, 7);
    // The last bar fills with snare sixteenths into the top of the loop.
    PlayDrums(music, tempo,
              {{Drum::Kick, "x...x...x...x...", 0.95f, 0.0f},
               {Drum::Snare, "....x.....xoxoxx", 0.55f, 0.05f},
               {Drum::ClosedHat, "oxoxoxoxox......", 0.3f, 0.35f}},
              7, 1);
    Mix(music, wet, 1.0f);
    NormalisePeak(music, 0.85f);
    return music;
}

// Soft: F major, slow, an electric piano rocking under a high sine tune.
Audio RenderPauseTune() {
    const Tempo tempo{70, 4};
    const std::vector<std::vector<double>> chords = {
        {53, 57, 60, 64}, {50, 53, 57, 60}, {46, 50, 53, 57}, {48, 53, 55, 58}};
    const double roots[] = {41, 38, 34, 36};
    const std::vector<std::vector<Step>> melody = {{{0, 2, 81}, {2, 1, 79}, {3, 1, 77}},
                                                   {{0, 3, 76}, {3, 1, 74}},
                                                   {{0, 2, 77}, {2, 2, 74}},
                                                   {{0, 3, 72}, {3, 1, 79}}};
    std::vector<std::vector<Step>> bass;
    for (double root : roots) bass.push_back({{0, 3.6, root}});

    const Voice keys{Wave::Bell, 0.004f, 0.7f, 0.15f, 0.6f, 3000, 1500, 0.5f, 0.7f, 0, 0, 0, 0.13f};
    const Voice pad{Wave::Triangle, 1.2f, 1.5f, 0.8f, 1.5f, 0, 0, 1, 0.7f, 6, 0, 0, 0.1f};
    const Voice flute{Wave::Sine, 0.12f, 0.6f, 0.8f, 0.5f, 0, 0, 1, 0.7f, 0, 0.005f, 4.5f, 0.16f};
    const Voice bassVoice{Wave::Sine, 0.05f, 1.0f, 0.7f, 0.4f, 0, 0, 1, 0.7f, 0, 0, 0, 0.2f};

    Audio music = Bus(tempo), wet = Bus(tempo);
    PlayArpeggio(wet, tempo, keys, chords, 0.5, 0, 1.0f);
    PlayPad(wet, tempo, pad, chords, 1.0f);
    PlayLine(wet, tempo, flute, melody, 1.0f, 0.0f);
    AddEcho(wet, tempo.Seconds(1.5), 0.35f, 0.2f);
    AddReverb(wet, 0.88f, 0.5f, 0.55f);
    PlayLine(music, tempo, bassVoice, bass, 1.0f, 0.0f);
    PlayDrums(
        music, tempo,
        {{Drum::Kick, "o...............", 0.45f, 0.0f}, {Drum::Shaker, "..o...o...o...o.", 0.18f, 0.4f}}, 0,
        tempo.bars);
    Mix(music, wet, 1.0f);
    NormalisePeak(music, 0.55f);
    return music;
}

}  // namespace

std::vector<Tune> AllTunes() {
    return {{"music.wav", RenderMenuTune}, {"city.wav", RenderCityTune}, {"pause.wav", RenderPauseTune}};
}
