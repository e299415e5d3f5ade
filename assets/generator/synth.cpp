/*
 * Builds sounds sample by sample in stereo float buffers and encodes them as 16-bit WAV. MakeAudio
 * fixes a buffer's length; notes, noise sweeps and drums are then added to what it already holds
 * through AddFrame, which wraps on a loop and otherwise drops what falls outside. Echo and reverb
 * work on the mix as it stands when they are called, so sounds added later stay dry. EncodeWav
 * clips at full scale, so the level has to be set before it.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

#include "random.h"

namespace {

const double kTau = 6.283185307179586;

// On a loop of 100 frames, frame 105 lands on 5 and frame -3 on 97, so a tail that runs over the
// end sounds at the start. A loop must have at least one frame, as its size is the divisor.
void AddFrame(Audio& out, int64_t frame, float left, float right) {
    int64_t size = int64_t(out.left.size());
    if (out.loop)
        frame = ((frame % size) + size) % size;
    else if (frame < 0 || frame >= size)
        return;
    out.left[size_t(frame)] += left;
    out.right[size_t(frame)] += right;
}

// Constant-power panning: pan runs over a quarter circle, so the squares of the two gains always
// add up to 2. The centre gives 1 on both sides, and hard left gives about 1.41 and 0.
void PanGains(float pan, float& left, float& right) {
    double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kTau / 8.0;
    left = float(std::cos(angle) * std::sqrt(2.0));
    right = float(std::sin(angle) * std::sqrt(2.0));
}

// Zero-delay state-variable filter: low, band and high outputs at once, and
// stable while its frequency changes every sample.
struct Filter {
    // Memory from one sample to the next, so each sound needs a filter of its own.
    double low1 = 0, low2 = 0;
    // Outputs of the latest Run; callers read the one they want.
    double low = 0, band = 0, high = 0;

    void Run(double input, double hz, double q) {
        // The tangent shoots up toward half the sample rate; the limit at 0.45 keeps it finite.
        // Higher q means less damping, and q must not be zero.
        double g = std::tan(kTau * 0.5 * std::min(hz, kSampleRate * 0.45) / kSampleRate), k = 1.0 / q;
        double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        double v3 = input - low2;
        double v1 = a1 * low1 + a2 * v3;
        double v2 = low2 + a2 * low1 + a3 * v3;
        // Both memories move on only after v1 and v2 have been worked out from their old values.
        low1 = 2 * v1 - low1;
        low2 = 2 * v2 - low2;
        low = v2;
        band = v1;
        high = input - k * v1 - v2;
    }
};

// Softens the step of a saw or square at its wrap so it does not alias.
double PolyBlep(double phase, double step) {
    // Corrects only the samples within one step of the wrap. At phase 0 it returns -1, which lifts
    // the saw from -1 to 0, the middle of its jump.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Phase is in cycles from 0 up to 1 and step is its advance per sample; age matters to the bell
// alone.
double Oscillate(Wave wave, double phase, double step, double age) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTau * phase);
        case Wave::Triangle:
            return 1.0 - 4.0 * std::fabs(phase - 0.5);
        case Wave::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, step);
        case Wave::Square: {
            // A square also jumps at half a cycle. Shifting the phase by 0.5 brings that fall to
            // the wrap, where the same correction applies with the opposite sign.
            double shifted = phase + 0.5 - std::floor(phase + 0.5);
            return (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, step) - PolyBlep(shifted, step);
        }
        case Wave::Bell: {
            // Two-operator FM: a bright strike that mellows to a sine.
            double index = 2.2 * std::exp(-age / 0.35) + 0.15;
            // The modulator runs at twice the note's frequency, and its depth falls from 2.35
            // toward 0.15.
            return std::sin(kTau * phase + index * std::sin(kTau * 2.0 * phase));
        }
    }
    return 0.0;
}

// Rises to 1 over the attack, sinks toward the sustain level, then fades to zero over the release.
// The release starts from the level reached at length, so even a note that ends during its attack
// does not jump. Halfway through the release a quarter of that level is left.
double Envelope(const Voice& voice, double age, double length) {
    auto held = [&](double t) {
        if (t < voice.attack) return t / voice.attack;
        return voice.sustain +
               (1.0 - voice.sustain) * std::exp(-(t - voice.attack) / std::max(1e-4f, voice.decay));
    };
    if (age < length) return held(age);
    double u = (age - length) / voice.release;
    return u >= 1.0 ? 0.0 : held(length) * (1.0 - u) * (1.0 - u);
}

}  // namespace

int64_t FrameAt(double seconds) {
    return int64_t(std::llround(seconds * kSampleRate));
}

Audio MakeAudio(double seconds, bool loop) {
    size_t frames = size_t(FrameAt(seconds));
    return Audio{std::vector<float>(frames, 0.0f), std::vector<float>(frames, 0.0f), loop};
}

// Note 69 is 440 Hz and twelve steps double it, so 81 gives 880. Fractions are valid; glide and
// detune depend on that.
double MidiFrequency(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

void PlayNote(Audio& out, const Voice& voice, const Note& note) {
    float panLeft, panRight;
    PanGains(note.pan, panLeft, panRight);
    int64_t first = FrameAt(note.start);
    // The sound outlasts the note's length by the release.
    int64_t frames = FrameAt(note.length + voice.release);
    int oscillators = voice.detuneCents > 0 ? 2 : 1;
    // Different starting phases keep the two detuned oscillators from beginning in step.
    double phases[2] = {0.0, 0.37};
    Filter filter;
    for (int64_t i = 0; i < frames; ++i) {
        double age = double(i) / kSampleRate;
        // Glide is in semitones and complete at the note's end, then held through the release:
        // pitch 98 with glide -26 arrives at 72.
        double glide = note.glide * std::min(1.0, age / note.length);
        // Vibrato grows over the first 0.4 seconds, so the note starts at a steady pitch.
        double vibrato =
            1.0 + voice.vibratoDepth * std::sin(kTau * voice.vibratoRate * age) * std::min(1.0, age / 0.4);
        double sample = 0.0;
        for (int o = 0; o < oscillators; ++o) {
            // A detune of 9 puts one oscillator 0.09 semitones below the note and the other as far
            // above.
            double cents = oscillators == 2 ? (o == 0 ? -voice.detuneCents : voice.detuneCents) : 0.0;
            double step = MidiFrequency(note.pitch + glide + cents / 100.0) * vibrato / kSampleRate;
            sample += Oscillate(voice.wave, phases[o], step, age) / oscillators;
            // The phase is summed step by step instead of computed from age, so a changing pitch
            // bends the wave without breaking it.
            phases[o] += step;
            phases[o] -= std::floor(phases[o]);
        }
        // A cutoffStart of 0 bypasses the filter, and cutoffTime is then not used.
        if (voice.cutoffStart > 0) {
            double cutoff =
                voice.cutoffEnd + (voice.cutoffStart - voice.cutoffEnd) * std::exp(-age / voice.cutoffTime);
            filter.Run(sample, cutoff, voice.resonance);
            sample = filter.low;
        }
        float value = float(sample * Envelope(voice, age, note.length) * note.velocity * voice.gain);
        AddFrame(out, first + i, value * panLeft, value * panRight);
    }
}

void PlayNoiseSweep(Audio& out, const NoiseSweep& sweep) {
    float panLeft, panRight;
    PanGains(sweep.pan, panLeft, panRight);
    // Two sweeps with different seeds get unrelated noise, so layering them does not just make one
    // louder.
    Random noise{sweep.seed};
    Filter filter;
    int64_t first = FrameAt(sweep.start), frames = FrameAt(sweep.length);
    for (int64_t i = 0; i < frames; ++i) {
        double age = double(i) / kSampleRate, u = age / sweep.length;
        // Sweeps by equal ratios in equal times, as pitch is heard: from 7000 to 900 Hz the
        // midpoint is about 2510, not 3950. Both ends must be above zero.
        double hz = sweep.fromHz * std::pow(double(sweep.toHz) / sweep.fromHz, u);
        filter.Run(NextUnit(noise) * 2.0 - 1.0, hz, sweep.resonance);
        // The last factor brings the sound to zero at its end, however slow the decay.
        double envelope = std::min(1.0, age / sweep.attack) * std::exp(-age / sweep.decay) * (1.0 - u);
        float value = float(filter.band * envelope * sweep.gain);
        AddFrame(out, first + i, value * panLeft, value * panRight);
    }
}

void PlayDrum(Audio& out, Drum drum, double start, float velocity, float pan) {
    float panLeft, panRight;
    PanGains(pan, panLeft, panRight);
    // Seeding from start frame and drum type gives hits at different times different noise, yet
    // repeats them in every run.
    Random noise{uint64_t(FrameAt(start)) * 31 + uint64_t(drum)};
    Filter filter;
    double length = drum == Drum::Boom ? 1.6 : drum == Drum::Kick ? 0.45 : drum == Drum::OpenHat ? 0.4 : 0.3;
    int64_t first = FrameAt(start), frames = FrameAt(length);
    double phase = 0.0;
    for (int64_t i = 0; i < frames; ++i) {
        double t = double(i) / kSampleRate;
        double white = NextUnit(noise) * 2.0 - 1.0;
        // A one-millisecond rise, so the hit does not begin with a jump.
        double click = std::min(1.0, t / 0.001);
        double fade = 1.0 - double(i) / double(frames);  // every hit ends in silence
        double sample = 0.0;
        switch (drum) {
            case Drum::Kick:
            case Drum::Boom: {
                bool boom = drum == Drum::Boom;
                // The pitch drops quickly after the strike: from 92 toward 32 Hz for the boom,
                // from 141 toward 46 Hz for the kick.
                double hz = boom ? 32.0 + 60.0 * std::exp(-t / 0.08) : 46.0 + 95.0 * std::exp(-t / 0.035);
                phase += hz / kSampleRate;
                filter.Run(white, 900.0, 0.7);
                // A sine body with a very short burst of low-passed noise as the beater's tap.
                sample = std::sin(kTau * phase) * std::exp(-t / (boom ? 0.5 : 0.16)) +
                         0.25 * filter.low * std::exp(-t / 0.004);
                break;
            }
            case Drum::Snare:
                phase += 190.0 / kSampleRate;
                filter.Run(white, 1800.0, 0.6);
                sample = 0.45 * std::sin(kTau * phase) * std::exp(-t / 0.05) +
                         0.9 * filter.high * std::exp(-t / 0.08);
                break;
            case Drum::ClosedHat:
            case Drum::OpenHat:
                filter.Run(white, 7500.0, 0.7);
                sample = 0.7 * filter.high * std::exp(-t / (drum == Drum::OpenHat ? 0.14 : 0.022));
                break;
            case Drum::Shaker:
                filter.Run(white, 5200.0, 1.2);
                sample = 0.8 * filter.band * std::min(1.0, t / 0.008) * std::exp(-t / 0.035);
                break;
            case Drum::Rim:
                phase += 1650.0 / kSampleRate;
                filter.Run(white, 2500.0, 2.0);
                sample = (0.5 * std::sin(kTau * phase) + 0.6 * filter.band) * std::exp(-t / 0.018);
                break;
        }
        float value = float(sample * click * fade * velocity);
        AddFrame(out, first + i, value * panLeft, value * panRight);
    }
}

namespace {

// Runs a per-sample effect over the buffer; a looping buffer is run through
// twice and only the second pass kept.
template <typename Step>
void RunEffect(Audio& audio, Step step) {
    // On a loop the second pass starts with the delay lines still holding the first pass's tail,
    // so the tail carries over the seam. The dry sound is left alone until the passes are done,
    // and step must assign its outputs, not add to them, for the second pass to replace the first.
    size_t frames = audio.left.size();
    std::vector<float> wetLeft(frames), wetRight(frames);
    int passes = audio.loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (size_t i = 0; i < frames; ++i) step(audio.left[i], audio.right[i], wetLeft[i], wetRight[i]);
    for (size_t i = 0; i < frames; ++i) {
        audio.left[i] += wetLeft[i];
        audio.right[i] += wetRight[i];
    }
}

// A ring buffer: Read returns what was written a full length ago, so each frame has to read before
// it writes. The length is at least 1, which keeps the remainder valid.
struct DelayLine {
    std::vector<float> buffer;
    size_t position = 0;
    explicit DelayLine(size_t length) : buffer(std::max<size_t>(1, length), 0.0f) {}
    float Read() const { return buffer[position]; }
    void Write(float value) {
        buffer[position] = value;
        position = (position + 1) % buffer.size();
    }
};

}  // namespace

void AddEcho(Audio& audio, double delaySeconds, float feedback, float mix) {
    size_t length = size_t(FrameAt(delaySeconds));
    DelayLine left(length), right(length);
    RunEffect(audio, [&](float inLeft, float inRight, float& outLeft, float& outRight) {
        // Both sides are read before either is written, since each write uses the other side's old
        // value.
        float fromLeft = left.Read(), fromRight = right.Read();
        // Each repeat crosses to the other side.
        left.Write((inLeft + inRight) * 0.5f + fromRight * feedback);
        // The input enters on the left only. With a delay of 0.3 seconds it is heard left at 0.3,
        // right at 0.6 and left again at 0.9, each time scaled by feedback, which must stay below
        // 1 for the echo to die away.
        right.Write(fromLeft * feedback);
        outLeft = fromLeft * mix;
        outRight = fromRight * mix;
    });
}

void AddReverb(Audio& audio, float roomSize, float damping, float mix) {
    // Four damped combs into two all-passes per side; the right side's lines
    // are a little longer, which spreads the room.
    const int combLengths[] = {1116, 1188, 1277, 1356};
    // Lengths are in frames, so the delay times depend on the sample rate.
    const int allPassLengths[] = {556, 441};
    struct Side {
        std::vector<DelayLine> combs, allPasses;
        std::vector<float> lowPass;
    } sides[2];
    for (int s = 0; s < 2; ++s) {
        for (int length : combLengths) sides[s].combs.emplace_back(size_t(length + s * 23));
        for (int length : allPassLengths) sides[s].allPasses.emplace_back(size_t(length + s * 23));
        sides[s].lowPass.assign(4, 0.0f);
    }
    auto process = [&](Side& side, float input) {
        float sum = 0.0f;
        for (size_t c = 0; c < side.combs.size(); ++c) {
            float delayed = side.combs[c].Read();
            // The low-pass sits inside the feedback loop, so each trip round a comb loses more
            // treble; higher damping dulls it sooner.
            side.lowPass[c] = delayed * (1.0f - damping) + side.lowPass[c] * damping;
            // roomSize is the share fed back, so values nearer 1 ring longer, and 1 or more would
            // not die away.
            side.combs[c].Write(input + side.lowPass[c] * roomSize);
            sum += delayed;
        }
        for (DelayLine& allPass : side.allPasses) {
            float delayed = allPass.Read();
            // Feeds sum through a delay with its own feedback, which turns the combs' separate
            // echoes into a denser wash.
            allPass.Write(sum + delayed * 0.5f);
            sum = delayed - sum * 0.5f;
        }
        // Averages the four combs.
        return sum * 0.25f;
    };
    RunEffect(audio, [&](float inLeft, float inRight, float& outLeft, float& outRight) {
        float input = (inLeft + inRight) * 0.5f;
        outLeft = process(sides[0], input) * mix;
        outRight = process(sides[1], input) * mix;
    });
}

// Covers only the frames both buffers have; a longer source is cut off and the target never grows.
void Mix(Audio& into, const Audio& from, float gain) {
    for (size_t i = 0; i < into.left.size() && i < from.left.size(); ++i) {
        into.left[i] += from.left[i] * gain;
        into.right[i] += from.right[i] * gain;
    }
}

void NormalisePeak(Audio& audio, float peak) {
    float loudest = 0.0f;
    for (size_t i = 0; i < audio.left.size(); ++i)
        loudest = std::max({loudest, std::fabs(audio.left[i]), std::fabs(audio.right[i])});
    // Silence has no peak to scale by, and dividing by it would spoil the buffer.
    if (loudest <= 0.0f) return;
    // One gain for both channels keeps the stereo balance.
    float gain = peak / loudest;
    for (size_t i = 0; i < audio.left.size(); ++i) {
        audio.left[i] *= gain;
        audio.right[i] *= gain;
    }
}

void FadeEdges(Audio& audio, double fadeIn, double fadeOut) {
    size_t frames = audio.left.size();
    // Fades longer than the buffer are cut to its length. A zero-length fade skips its loop, so
    // nothing is divided by zero.
    size_t in = std::min(frames, size_t(FrameAt(fadeIn))), out = std::min(frames, size_t(FrameAt(fadeOut)));
    for (size_t i = 0; i < in; ++i) {
        float gain = float(i) / float(in);
        audio.left[i] *= gain;
        audio.right[i] *= gain;
    }
    // Counts inward from the end, which leaves the very last frame at zero.
    for (size_t i = 0; i < out; ++i) {
        float gain = float(i) / float(out);
        audio.left[frames - 1 - i] *= gain;
        audio.right[frames - 1 - i] *= gain;
    }
}

// Writes a 44-byte header followed by the samples: 1000 frames make 4000 data bytes and 4044 in
// all.
std::vector<unsigned char> EncodeWav(const Audio& audio) {
    const uint32_t channels = 2, bits = 16, frames = uint32_t(audio.left.size());
    const uint32_t dataBytes = frames * channels * bits / 8;
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataBytes);
    auto tag = [&](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
    // WAV numbers are little-endian; shifting gives that order on any machine.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&](uint32_t v) {
        bytes.push_back(static_cast<unsigned char>(v));
        bytes.push_back(static_cast<unsigned char>(v >> 8));
    };
    tag("RIFF");
    // This size leaves out the 8 bytes of the tag and the size field themselves, hence 36 and not
    // 44.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(channels);
    u32(kSampleRate);
    u32(kSampleRate * channels * bits / 8);
    u16(channels * bits / 8);
    u16(bits);
    tag("data");
    u32(dataBytes);
    auto sample = [&](float v) {
        // Clamping comes first, as a value beyond the 16-bit range would wrap to the opposite
        // sign. The range used is symmetric, from -32767 to 32767.
        long value = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        u16(uint32_t(int16_t(value)) & 0xFFFFu);
    };
    // Left and right alternate frame by frame, as PCM stereo requires.
    for (uint32_t i = 0; i < frames; ++i) {
        sample(audio.left[i]);
        sample(audio.right[i]);
    }
    return bytes;
}
