// OpenAL Soft as the output device: one source plays a short queue of 16-bit
// stereo buffers, and the device thread refills each one as it is played.
#include <AL/al.h>
#include <AL/alc.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "audio_output.h"

namespace engine::audio_output {

namespace {

// About 46 ms queued at 44.1 kHz: short enough that a sound effect is heard
// with its frame, long enough to ride out a busy moment on the device thread.
constexpr int BUFFER_COUNT = 4;
constexpr unsigned BUFFER_FRAMES = 512;
// Well under one buffer's length.
constexpr auto POLL_INTERVAL = std::chrono::milliseconds(3);

ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
ALuint source = 0;
ALuint buffers[BUFFER_COUNT] = {};
unsigned sampleRate = 0;
std::thread deviceThread;
std::atomic<bool> running{false};

void Fill(PullFn pull, ALuint buffer, std::vector<float>& mix, std::vector<std::int16_t>& pcm) {
    pull(mix.data(), BUFFER_FRAMES);
    for (std::size_t i = 0; i < mix.size(); ++i) {
        float x = mix[i] > -1.0f ? (mix[i] < 1.0f ? mix[i] : 1.0f) : -1.0f;
        pcm[i] = std::int16_t(std::lrint(x * 32767.0f));
    }
    alBufferData(buffer, AL_FORMAT_STEREO16, pcm.data(), ALsizei(pcm.size() * sizeof(std::int16_t)),
                 ALsizei(sampleRate));
}

void Run(PullFn pull) {
    std::vector<float> mix(2 * BUFFER_FRAMES);
    std::vector<std::int16_t> pcm(2 * BUFFER_FRAMES);
    for (ALuint buffer : buffers) Fill(pull, buffer, mix, pcm);
    alSourceQueueBuffers(source, BUFFER_COUNT, buffers);
    alSourcePlay(source);
    while (running.load(std::memory_order_acquire)) {
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0; --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            Fill(pull, buffer, mix, pcm);
            alSourceQueueBuffers(source, 1, &buffer);
        }
        // A source that ran out of queued buffers stops; start it again.
        ALint state = AL_PLAYING;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) alSourcePlay(source);
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
}

void Release() {
    if (source) alDeleteSources(1, &source);
    if (buffers[0]) alDeleteBuffers(BUFFER_COUNT, buffers);
    source = 0;
    for (ALuint& buffer : buffers) buffer = 0;
    if (context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
}

}  // namespace

bool Open(DeviceInfo* info, std::string* error) {
    device = alcOpenDevice(nullptr);
    if (!device) {
        *error = "no output device could be opened";
        return false;
    }
    context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        *error = "the output device gave no context";
        Release();
        return false;
    }
    alGetError();
    alGenSources(1, &source);
    alGenBuffers(BUFFER_COUNT, buffers);
    if (alGetError() != AL_NO_ERROR) {
        *error = "the output device gave no source";
        Release();
        return false;
    }
    ALCint frequency = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
    sampleRate = frequency > 0 ? unsigned(frequency) : 44100;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    info->backend = "OpenAL Soft";
    info->name = name ? name : "OpenAL";
    info->sampleRate = sampleRate;
    return true;
}

void Start(PullFn pull) {
    running.store(true, std::memory_order_release);
    deviceThread = std::thread(Run, pull);
}

void Close() {
    running.store(false, std::memory_order_release);
    if (deviceThread.joinable()) deviceThread.join();
    if (source) alSourceStop(source);
    Release();
}

}  // namespace engine::audio_output
