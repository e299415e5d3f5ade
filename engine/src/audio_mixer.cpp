#include "audio_mixer.h"

#include <algorithm>

namespace engine::mixer {

namespace {

std::vector<rAudioBuffer*> voices;
unsigned outputRate = 44100;
float masterVolume = 1.0f;

float ClampVolume(float volume) {
    return volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f;
}

void Rewind(rAudioBuffer& voice) {
    voice.cursor = 0;
    if (voice.isStream) {
        voice.written = voice.read = 0;
        voice.endOfData = false;
    }
    voice.framesPlayed = 0;
    voice.a[0] = voice.a[1] = voice.b[0] = voice.b[1] = 0.0f;
    voice.frac = 2.0;
    voice.tailGiven = false;
}

enum class Next { Frame, Dry, End };

Next TakeFrame(rAudioBuffer& voice, float frame[2]) {
    const float* source;
    if (!voice.isStream) {
        if (voice.cursor >= voice.frames) return Next::End;
        source = &voice.data[std::size_t(voice.cursor++) * voice.channels];
    } else {
        if (voice.read == voice.written) return voice.endOfData ? Next::End : Next::Dry;
        source = &voice.data[std::size_t(voice.read++ % voice.frames) * voice.channels];
    }
    frame[0] = source[0];
    frame[1] = source[voice.channels - 1];
    ++voice.framesPlayed;
    return Next::Frame;
}

void MixVoice(rAudioBuffer& voice, float* out, unsigned frames, double step, float gain) {
    // Kept in locals so the compiler need not reload them after every store to `out`.
    double frac = voice.frac;
    float a0 = voice.a[0], a1 = voice.a[1], b0 = voice.b[0], b1 = voice.b[1];
    for (unsigned i = 0; i < frames; ++i) {
        while (frac >= 1.0) {
            float next[2] = {0.0f, 0.0f};
            Next taken = TakeFrame(voice, next);
            if (taken == Next::Dry) break;
            if (taken == Next::End) {
                // One silent frame past the end lets the last frame be heard in full.
                if (voice.tailGiven) {
                    Rewind(voice);
                    voice.playing = false;
                    return;
                }
                voice.tailGiven = true;
            }
            a0 = b0;
            a1 = b1;
            b0 = next[0];
            b1 = next[1];
            frac -= 1.0;
        }
        if (frac >= 1.0) break;  // dry: silent until refilled, holding its place
        float t = float(frac);
        out[2 * i] += (a0 + (b0 - a0) * t) * gain;
        out[2 * i + 1] += (a1 + (b1 - a1) * t) * gain;
        frac += step;
    }
    voice.frac = frac;
    voice.a[0] = a0;
    voice.a[1] = a1;
    voice.b[0] = b0;
    voice.b[1] = b1;
}

rAudioBuffer* Register(rAudioBuffer* voice) {
    voices.push_back(voice);
    return voice;
}

}  // namespace

void SetOutputRate(unsigned rate) {
    outputRate = rate ? rate : 44100;
}
unsigned OutputRate() {
    return outputRate;
}
void SetMasterVolume(float volume) {
    masterVolume = ClampVolume(volume);
}
float MasterVolume() {
    return masterVolume;
}

rAudioBuffer* CreateSound(std::vector<float> samples, unsigned channels, unsigned sampleRate) {
    auto* voice = new rAudioBuffer;
    voice->channels = channels == 2 ? 2 : 1;
    voice->sampleRate = sampleRate;
    voice->frames = std::uint32_t(samples.size() / voice->channels);
    voice->data = std::move(samples);
    return Register(voice);
}

rAudioBuffer* CreateStream(unsigned channels, unsigned sampleRate, std::uint32_t capacityFrames) {
    auto* voice = new rAudioBuffer;
    voice->channels = channels == 2 ? 2 : 1;
    voice->sampleRate = sampleRate;
    voice->isStream = true;
    voice->frames = std::max<std::uint32_t>(capacityFrames, 1);
    voice->data.assign(std::size_t(voice->frames) * voice->channels, 0.0f);
    return Register(voice);
}

void Destroy(rAudioBuffer* voice) {
    if (!voice) return;
    voices.erase(std::remove(voices.begin(), voices.end(), voice), voices.end());
    delete voice;
}

void Play(rAudioBuffer* voice) {
    if (!voice->isStream) Rewind(*voice);
    voice->playing = true;
    voice->paused = false;
}

void Stop(rAudioBuffer* voice) {
    Rewind(*voice);
    voice->playing = false;
    voice->paused = false;
}

void Pause(rAudioBuffer* voice) {
    voice->paused = true;
}
void Resume(rAudioBuffer* voice) {
    voice->paused = false;
}
void SetVolume(rAudioBuffer* voice, float volume) {
    voice->volume = ClampVolume(volume);
}
bool IsPlaying(const rAudioBuffer* voice) {
    return voice->playing && !voice->paused;
}

void StopAll() {
    for (rAudioBuffer* voice : voices) Stop(voice);
}

std::uint32_t FreeFrames(const rAudioBuffer* stream) {
    return stream->frames - std::uint32_t(stream->written - stream->read);
}

void Write(rAudioBuffer* stream, const float* frames, std::uint32_t count) {
    count = std::min(count, FreeFrames(stream));
    for (std::uint32_t i = 0; i < count; ++i, ++stream->written) {
        float* slot = &stream->data[std::size_t(stream->written % stream->frames) * stream->channels];
        std::copy_n(frames + std::size_t(i) * stream->channels, stream->channels, slot);
    }
}

void EndOfData(rAudioBuffer* stream) {
    stream->endOfData = true;
}

void Mix(float* out, unsigned frames) {
    std::fill(out, out + 2 * std::size_t(frames), 0.0f);
    for (rAudioBuffer* voice : voices) {
        if (!IsPlaying(voice) || voice->frames == 0) continue;
        MixVoice(*voice, out, frames, double(voice->sampleRate) / outputRate, voice->volume * masterVolume);
    }
    // Written so that a NaN ends up at a rail rather than reaching the device.
    for (std::size_t i = 0; i < 2 * std::size_t(frames); ++i)
        out[i] = out[i] > -1.0f ? (out[i] < 1.0f ? out[i] : 1.0f) : -1.0f;
}

}  // namespace engine::mixer
