// A small synthesiser for the game's music and sound effects: oscillators
// with envelopes and filters, drums from shaped noise, echo and reverb, and
// 16-bit stereo WAV output.
#ifndef QUORLEN_ASSETS_SYNTH_H
#define QUORLEN_ASSETS_SYNTH_H

#include <cstdint>
#include <vector>

const int kSampleRate = 44100;

// Stereo samples. A looping buffer wraps every write past its end to its
// start, so tails of the last notes ring on into the first bar and the loop
// has no seam.
struct Audio {
    std::vector<float> left, right;
    bool loop = false;
};

Audio MakeAudio(double seconds, bool loop);
int64_t FrameAt(double seconds);
double MidiFrequency(double note);

enum class Wave { Sine, Triangle, Saw, Square, Bell };

struct Voice {
    Wave wave;
    float attack, decay, sustain, release;     // seconds, except sustain: a level 0..1
    float cutoffStart, cutoffEnd, cutoffTime;  // low-pass in Hz, gliding from start to end; 0 = open
    float resonance;                           // filter Q
    float detuneCents;                         // a second oscillator this far above and below; 0 = one
    float vibratoDepth, vibratoRate;           // fraction of the pitch, Hz
    float gain;
};

struct Note {
    double start, length;  // seconds
    double pitch;          // MIDI note number
    float velocity;        // 0..1
    float pan;             // -1 left .. +1 right
    double glide = 0;      // semitones reached by the end of the sounding part
};

void PlayNote(Audio& out, const Voice& voice, const Note& note);

enum class Drum { Kick, Snare, ClosedHat, OpenHat, Shaker, Rim, Boom };
void PlayDrum(Audio& out, Drum drum, double start, float velocity, float pan);

// Noise through a band-pass whose centre glides from one frequency to the
// other, under an attack / exponential-decay envelope.
struct NoiseSweep {
    double start, length;
    float fromHz, toHz, resonance;
    float attack, decay;
    float gain, pan;
    uint64_t seed;
};
void PlayNoiseSweep(Audio& out, const NoiseSweep& sweep);

// Ping-pong echo and a small room, mixed in. On a looping buffer they run
// over the loop twice, so their state at the start equals that at the end.
void AddEcho(Audio& audio, double delaySeconds, float feedback, float mix);
void AddReverb(Audio& audio, float roomSize, float damping, float mix);

void Mix(Audio& into, const Audio& from, float gain);
void NormalisePeak(Audio& audio, float peak);
// Ramps the first and last moments to silence so a sound never starts or
// ends with a click.
void FadeEdges(Audio& audio, double fadeIn, double fadeOut);

std::vector<unsigned char> EncodeWav(const Audio& audio);

#endif  // QUORLEN_ASSETS_SYNTH_H
