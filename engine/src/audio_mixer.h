// The mixer: every loaded sound and music stream is a voice, and the output
// device pulls mixed stereo frames from it at the device's rate, resampling
// each voice from its own rate on the way. Plain state with no locking of its
// own: the audio API calls it under the audio lock, the tests call it directly.
#ifndef ENGINE_AUDIO_MIXER_H
#define ENGINE_AUDIO_MIXER_H

#include <cstdint>
#include <string>
#include <vector>

// One voice. raylib's Sound and Music are passed by value, so everything that
// changes while they play lives here, behind their stream.buffer.
struct rAudioBuffer {
    std::string name;       // the file it came from, for the log and the trace
    unsigned channels = 1;  // 1 or 2
    unsigned sampleRate = 0;
    bool isStream = false;
    // A sound's frames, or a stream's ring of frames, `channels` floats each.
    std::vector<float> data;
    std::uint32_t frames = 0;             // a sound's length, or the ring's capacity in frames
    std::uint32_t cursor = 0;             // a sound's next frame
    std::uint64_t written = 0, read = 0;  // frames put into and taken from a stream's ring
    bool endOfData = false;               // a stream gets no more frames: it stops once the ring has played

    bool playing = false;
    bool paused = false;
    float volume = 1.0f;
    std::uint64_t framesPlayed = 0;

    // Linear interpolation between the source frames `a` and `b`, `frac` of the
    // way; 2 means nothing has been taken yet.
    float a[2] = {0, 0}, b[2] = {0, 0};
    double frac = 2.0;
    bool tailGiven = false;
};

namespace engine::mixer {

void SetOutputRate(unsigned rate);
unsigned OutputRate();
void SetMasterVolume(float volume);  // clamped to 0..1
float MasterVolume();

// A sound holding all its frames; `samples` holds frames x channels floats.
rAudioBuffer* CreateSound(std::vector<float> samples, unsigned channels, unsigned sampleRate);
// A stream fed through Write, holding at most `capacityFrames` frames ahead.
rAudioBuffer* CreateStream(unsigned channels, unsigned sampleRate, std::uint32_t capacityFrames);
void Destroy(rAudioBuffer* voice);

// A sound restarts from its start; a stream goes on from where it is. A voice
// that is not playing has always been rewound (by Stop, StopAll, or reaching
// its end), so a stopped stream starts from its beginning.
void Play(rAudioBuffer* voice);
void Stop(rAudioBuffer* voice);  // stops and rewinds; a stream drops what it holds
void Pause(rAudioBuffer* voice);
void Resume(rAudioBuffer* voice);
void SetVolume(rAudioBuffer* voice, float volume);  // clamped to 0..1
bool IsPlaying(const rAudioBuffer* voice);          // playing and not paused
void StopAll();

// Stream feeding.
std::uint32_t FreeFrames(const rAudioBuffer* stream);
void Write(rAudioBuffer* stream, const float* frames, std::uint32_t count);  // at most FreeFrames
void EndOfData(rAudioBuffer* stream);

// Adds every playing voice into `out` (frames x 2 floats, left then right),
// which it first clears; the sum is clamped to -1..1. A stream whose ring is
// empty gives silence and holds its place until it is refilled.
void Mix(float* out, unsigned frames);

}  // namespace engine::mixer

#endif  // ENGINE_AUDIO_MIXER_H
