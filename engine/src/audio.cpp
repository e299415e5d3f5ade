// raylib's audio API: the device, sounds and music streams. Every call that
// changes what is playing takes the audio lock, which the device thread holds
// while it mixes; file reading and decoding happen outside it. Without a
// device the calls keep their bookkeeping but nothing pulls, so all is silent.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "audio_mixer.h"
#include "audio_output.h"
#include "file_access.h"
#include "raylib.h"
#include "trace.h"
#include "wav.h"

namespace {

// Longer sounds are refused rather than decoded whole (about 12 minutes of
// stereo at 44.1 kHz); music streams have no limit.
constexpr std::size_t MAX_SOUND_SAMPLES = std::size_t(1) << 26;
// How far a music stream runs ahead of what has been heard: a quarter of a
// second, so that a slow frame of the main loop does not starve it.
constexpr unsigned MUSIC_AHEAD_DIVISOR = 4;
constexpr int MUSIC_CONTEXT_WAV = 1;
// Music this short is decoded once and looped from memory: read from the file
// it would cost a seek and a read per pass, however few frames a pass gives.
constexpr std::uint32_t MUSIC_HELD_FRAMES = 1u << 16;

std::mutex audioLock;
bool deviceReady = false;
// Loads that failed still name their file for the trace; they live for the
// run, as raylib's objects for a failed load need no unloading.
std::deque<rAudioBuffer> failedLoads;

struct MusicDecoder {
    std::FILE* file = nullptr;
    engine::wav::Source source;
    engine::wav::Info info;
    std::uint32_t cursor = 0;  // next frame of the file to decode
    std::vector<float> scratch;
    std::vector<float> held;  // the whole of a short file, decoded
};

// Up to `count` frames from frame `first` of the music, from memory when held.
std::size_t MusicFrames(const MusicDecoder& decoder, std::uint32_t first, std::size_t count, float* out) {
    const engine::wav::Info& info = decoder.info;
    if (decoder.held.empty()) return engine::wav::Decode(decoder.source, info, first, count, out);
    if (first >= info.frameCount) return 0;
    count = std::min<std::size_t>(count, info.frameCount - first);
    std::copy_n(decoder.held.begin() + std::ptrdiff_t(first) * info.channels, count * info.channels, out);
    return count;
}

const char* FileNameOf(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\') name = p + 1;
    return name;
}

rAudioBuffer* FailedLoad(const char* path) {
    failedLoads.emplace_back();
    failedLoads.back().name = FileNameOf(path);
    return &failedLoads.back();
}

// The voice behind a sound or music stream; null for one whose load failed.
rAudioBuffer* Voice(const AudioStream& stream, unsigned frameCount) {
    return frameCount && stream.buffer && stream.buffer->frames ? stream.buffer : nullptr;
}

void Record(const char* call, const AudioStream& stream, std::initializer_list<float> args = {}) {
    ENGINE_TRACE_TEXT(call, stream.buffer ? stream.buffer->name.c_str() : "", args);
}

void Pull(float* out, unsigned frames) {
    std::lock_guard<std::mutex> lock(audioLock);
    engine::mixer::Mix(out, frames);
}

// A program may end without closing the device: stop the device thread
// before the objects it mixes from are destroyed. Registered during `main`,
// so it runs before the destructors of every file-level object.
void CloseAtExit() {
    if (!deviceReady) return;
    engine::audio_output::Close();
    deviceReady = false;
}

// Opens and checks a WAV file of at most `cap` bytes; on failure logs why and returns null.
std::FILE* OpenWav(const char* fileName, std::uint64_t cap, engine::wav::Source* source,
                   engine::wav::Info* info) {
    std::FILE* file = engine::files::OpenRegular(fileName, cap, "WAVE", nullptr);
    if (!file) return nullptr;
    *source = engine::wav::FileSource(file);
    std::string error;
    if (!engine::wav::Parse(*source, info, &error)) {
        TraceLog(LOG_WARNING, "WAVE: [%s] Failed to load: %s", fileName, error.c_str());
        std::fclose(file);
        return nullptr;
    }
    return file;
}

}  // namespace

// ---------------------------------------------------------------- device

void InitAudioDevice(void) {
    ENGINE_TRACE("InitAudioDevice");
    if (deviceReady) {
        TraceLog(LOG_WARNING, "AUDIO: Device is already initialized");
        return;
    }
    engine::audio_output::DeviceInfo info;
    std::string error;
    if (!engine::audio_output::Open(&info, &error)) {
        TraceLog(LOG_WARNING, "AUDIO: Failed to initialize audio device: %s", error.c_str());
        return;
    }
    {
        std::lock_guard<std::mutex> lock(audioLock);
        engine::mixer::SetOutputRate(info.sampleRate);
    }
    engine::audio_output::Start(Pull);
    deviceReady = true;
    static const bool closesAtExit = std::atexit(CloseAtExit) == 0;
    (void)closesAtExit;
    TraceLog(LOG_INFO, "AUDIO: Device initialized successfully");
    TraceLog(LOG_INFO, "AUDIO:     > Backend:     %s", info.backend.c_str());
    TraceLog(LOG_INFO, "AUDIO:     > Device:      %s", info.name.c_str());
    TraceLog(LOG_INFO, "AUDIO:     > Format:      16-bit stereo");
    TraceLog(LOG_INFO, "AUDIO:     > Sample rate: %u", info.sampleRate);
}

void CloseAudioDevice(void) {
    ENGINE_TRACE("CloseAudioDevice");
    if (!deviceReady) return;
    engine::audio_output::Close();
    deviceReady = false;
    std::lock_guard<std::mutex> lock(audioLock);
    engine::mixer::StopAll();
    TraceLog(LOG_INFO, "AUDIO: Device closed successfully");
}

bool IsAudioDeviceReady(void) {
    return deviceReady;
}

void SetMasterVolume(float volume) {
    std::lock_guard<std::mutex> lock(audioLock);
    engine::mixer::SetMasterVolume(volume);
}

// ---------------------------------------------------------------- waves and sounds

Wave LoadWave(const char* fileName) {
    engine::wav::Source source;
    engine::wav::Info info;
    std::FILE* file = OpenWav(fileName, engine::files::MAX_SOUND_BYTES, &source, &info);
    if (!file) return Wave{};
    Wave wave{};
    std::size_t samples = std::size_t(info.frameCount) * info.channels;
    float* data =
        samples <= MAX_SOUND_SAMPLES ? static_cast<float*>(std::malloc(samples * sizeof(float))) : nullptr;
    if (!data) {
        TraceLog(LOG_WARNING, "WAVE: [%s] Failed to load: too long to hold in memory", fileName);
    } else if (engine::wav::Decode(source, info, 0, info.frameCount, data) != info.frameCount) {
        TraceLog(LOG_WARNING, "WAVE: [%s] Failed to load: the samples can't be read", fileName);
        std::free(data);
    } else {
        wave = Wave{info.frameCount, info.sampleRate, 32, info.channels, data};
        TraceLog(LOG_INFO, "WAVE: [%s] Loaded: %u frames, %u Hz, %u-bit, %u channel(s)", fileName,
                 info.frameCount, info.sampleRate, info.bitsPerSample, info.fileChannels);
    }
    std::fclose(file);
    return wave;
}

void UnloadWave(Wave wave) {
    std::free(wave.data);
}

Sound LoadSoundFromWave(Wave wave) {
    // A wave's samples are 8-bit unsigned, 16 or 24-bit signed, or 32-bit float.
    engine::wav::Info info;
    info.sampleRate = wave.sampleRate;
    info.fileChannels = wave.channels;
    info.channels = wave.channels == 2 ? 2 : 1;
    info.bitsPerSample = wave.sampleSize;
    info.isFloat = wave.sampleSize == 32;
    info.blockAlign = wave.channels * (wave.sampleSize / 8);
    info.frameCount = wave.frameCount;
    bool usable =
        wave.data && wave.frameCount && wave.sampleRate && wave.channels && wave.channels <= 32 &&
        (wave.sampleSize == 8 || wave.sampleSize == 16 || wave.sampleSize == 24 || wave.sampleSize == 32) &&
        std::size_t(wave.frameCount) * info.channels <= MAX_SOUND_SAMPLES;
    if (!usable) {
        TraceLog(LOG_WARNING, "SOUND: Failed to load sound from wave: no usable samples");
        return Sound{};
    }
    std::vector<float> samples(std::size_t(wave.frameCount) * info.channels);
    auto source = engine::wav::MemorySource(wave.data, std::size_t(wave.frameCount) * info.blockAlign);
    engine::wav::Decode(source, info, 0, wave.frameCount, samples.data());
    Sound sound{};
    {
        std::lock_guard<std::mutex> lock(audioLock);
        sound.stream.buffer = engine::mixer::CreateSound(std::move(samples), info.channels, wave.sampleRate);
    }
    sound.stream.sampleRate = wave.sampleRate;
    sound.stream.sampleSize = 32;
    sound.stream.channels = info.channels;
    sound.frameCount = wave.frameCount;
    return sound;
}

Sound LoadSound(const char* fileName) {
    ENGINE_TRACE_TEXT("LoadSound", fileName ? fileName : "");
    Wave wave = LoadWave(fileName);
    if (!wave.data) {
        Sound failed{};
        failed.stream.buffer = FailedLoad(fileName ? fileName : "");
        return failed;
    }
    Sound sound = LoadSoundFromWave(wave);
    UnloadWave(wave);
    if (!sound.stream.buffer)
        sound.stream.buffer = FailedLoad(fileName);
    else
        sound.stream.buffer->name = FileNameOf(fileName);
    return sound;
}

bool IsSoundValid(Sound sound) {
    return Voice(sound.stream, sound.frameCount) != nullptr;
}

void UnloadSound(Sound sound) {
    Record("UnloadSound", sound.stream);
    rAudioBuffer* voice = Voice(sound.stream, sound.frameCount);
    if (!voice) return;
    std::lock_guard<std::mutex> lock(audioLock);
    engine::mixer::Destroy(voice);
}

void PlaySound(Sound sound) {
    Record("PlaySound", sound.stream);
    rAudioBuffer* voice = Voice(sound.stream, sound.frameCount);
    if (!voice) return;
    std::lock_guard<std::mutex> lock(audioLock);
    engine::mixer::Play(voice);
}

void StopSound(Sound sound) {
    Record("StopSound", sound.stream);
    rAudioBuffer* voice = Voice(sound.stream, sound.frameCount);
    if (!voice) return;
    std::lock_guard<std::mutex> lock(audioLock);
    engine::mixer::Stop(voice);
}

bool IsSoundPlaying(Sound sound) {
    rAudioBuffer* voice = Voice(sound.stream, sound.frameCount);
    if (!voice) return false;
    std::lock_guard<std::mutex> lock(audioLock);
    return engine::mixer::IsPlaying(voice);
}

void SetSoundVolume(Sound sound, float volume) {
    Record("SetSoundVolume", sound.stream, {volume});
    rAudioBuffer* voice = Voice(sound.stream, sound.frameCount);
    if (!voice) return;
    std::lock_guard<std::mutex> lock(audioLock);
    engine::mixer::SetVolume(voice, volume);
}

// ---------------------------------------------------------------- music streams

Music LoadMusicStream(const char* fileName) {
    ENGINE_TRACE_TEXT("LoadMusicStream", fileName ? fileName : "");
    Music music{};
    auto* decoder = new MusicDecoder;
    decoder->file = OpenWav(fileName, engine::files::MAX_MUSIC_BYTES, &decoder->source, &decoder->info);
    if (!decoder->file) {
        delete decoder;
        music.stream.buffer = FailedLoad(fileName ? fileName : "");
        return music;
    }
    const engine::wav::Info& info = decoder->info;
    std::uint32_t ahead = std::max(info.sampleRate / MUSIC_AHEAD_DIVISOR, 1024u);
    decoder->scratch.resize(std::size_t(ahead) * info.channels);
    if (info.frameCount <= MUSIC_HELD_FRAMES) {
        decoder->held.resize(std::size_t(info.frameCount) * info.channels);
        if (engine::wav::Decode(decoder->source, info, 0, info.frameCount, decoder->held.data()) !=
            info.frameCount)
            decoder->held.clear();  // read from the file as it comes, then
    }
    {
        std::lock_guard<std::mutex> lock(audioLock);
        music.stream.buffer = engine::mixer::CreateStream(info.channels, info.sampleRate, ahead);
    }
    music.stream.buffer->name = FileNameOf(fileName);
    music.stream.sampleRate = info.sampleRate;
    music.stream.sampleSize = 32;
    music.stream.channels = info.channels;
    music.frameCount = info.frameCount;
    music.looping = true;
    music.ctxType = MUSIC_CONTEXT_WAV;
    music.ctxData = decoder;
    TraceLog(LOG_INFO, "MUSIC: [%s] Opened for streaming: %u frames, %u Hz, %u-bit, %u channel(s)", fileName,
             info.frameCount, info.sampleRate, info.bitsPerSample, info.fileChannels);
    return music;
}

bool IsMusicValid(Music music) {
    return Voice(music.stream, music.frameCount) && music.ctxData;
}

void UnloadMusicStream(Music music) {
    Record("UnloadMusicStream", music.stream);
    rAudioBuffer* voice = Voice(music.stream, music.frameCount);
    if (!voice) return;
    {
        std::lock_guard<std::mutex> lock(audioLock);
        engine::mixer::Destroy(voice);
    }
    auto* decoder = static_cast<MusicDecoder*>(music.ctxData);
    if (decoder) std::fclose(decoder->file);
    delete decoder;
}

void PlayMusicStream(Music music) {
    Record("PlayMusicStream", music.stream);
    rAudioBuffer* voice = Voice(music.stream, music.frameCount);
    if (!voice) return;
    std::lock_guard<std::mutex> lock(audioLock);
    // A stopped stream holds nothing: it starts again from the file's start.
    if (!voice->playing) static_cast<MusicDecoder*>(music.ctxData)->cursor = 0;
    engine::mixer::Play(voice);
}

bool IsMusicStreamPlaying(Music music) {
    rAudioBuffer* voice = Voice(music.stream, music.frameCount);
    if (!voice) return false;
    std::lock_guard<std::mutex> lock(audioLock);
    return engine::mixer::IsPlaying(voice);
}

void UpdateMusicStream(Music music) {
    Record("UpdateMusicStream", music.stream);
    rAudioBuffer* voice = Voice(music.stream, music.frameCount);
    if (!voice) return;
    auto* decoder = static_cast<MusicDecoder*>(music.ctxData);
    std::uint32_t wanted;
    {
        std::lock_guard<std::mutex> lock(audioLock);
        if (!voice->playing || voice->endOfData) return;
        wanted = engine::mixer::FreeFrames(voice);
    }
    // Only this thread moves the decoder, and the mixer only frees more room
    // meanwhile, so decoding can run without the lock.
    const engine::wav::Info& info = decoder->info;
    std::uint32_t decoded = 0;
    bool ended = false;
    while (decoded < wanted) {
        if (decoder->cursor >= info.frameCount) {
            if (!music.looping) {
                ended = true;
                break;
            }
            decoder->cursor = 0;
        }
        std::size_t got = MusicFrames(*decoder, decoder->cursor, wanted - decoded,
                                      decoder->scratch.data() + std::size_t(decoded) * info.channels);
        if (got == 0) {  // the file can no longer be read: play out what there is
            ended = true;
            break;
        }
        decoder->cursor += std::uint32_t(got);
        decoded += std::uint32_t(got);
    }
    std::lock_guard<std::mutex> lock(audioLock);
    engine::mixer::Write(voice, decoder->scratch.data(), decoded);
    if (ended) engine::mixer::EndOfData(voice);
}

void StopMusicStream(Music music) {
    Record("StopMusicStream", music.stream);
    rAudioBuffer* voice = Voice(music.stream, music.frameCount);
    if (!voice) return;
    std::lock_guard<std::mutex> lock(audioLock);
    engine::mixer::Stop(voice);
    static_cast<MusicDecoder*>(music.ctxData)->cursor = 0;
}

void PauseMusicStream(Music music) {
    Record("PauseMusicStream", music.stream);
    rAudioBuffer* voice = Voice(music.stream, music.frameCount);
    if (!voice) return;
    std::lock_guard<std::mutex> lock(audioLock);
    engine::mixer::Pause(voice);
}

void ResumeMusicStream(Music music) {
    Record("ResumeMusicStream", music.stream);
    rAudioBuffer* voice = Voice(music.stream, music.frameCount);
    if (!voice) return;
    std::lock_guard<std::mutex> lock(audioLock);
    engine::mixer::Resume(voice);
}

void SetMusicVolume(Music music, float volume) {
    Record("SetMusicVolume", music.stream, {volume});
    rAudioBuffer* voice = Voice(music.stream, music.frameCount);
    if (!voice) return;
    std::lock_guard<std::mutex> lock(audioLock);
    engine::mixer::SetVolume(voice, volume);
}

float GetMusicTimeLength(Music music) {
    if (!Voice(music.stream, music.frameCount) || !music.stream.sampleRate) return 0.0f;
    return float(music.frameCount) / float(music.stream.sampleRate);
}

float GetMusicTimePlayed(Music music) {
    rAudioBuffer* voice = Voice(music.stream, music.frameCount);
    if (!voice || !music.stream.sampleRate) return 0.0f;
    std::uint64_t played;
    {
        std::lock_guard<std::mutex> lock(audioLock);
        played = voice->framesPlayed;
    }
    return float(played % music.frameCount) / float(music.stream.sampleRate);
}
