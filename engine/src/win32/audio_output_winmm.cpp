// winmm's waveOut as the output device (audio_output.h): a few 16-bit stereo
// buffers queued on the default device; the device thread waits for the event
// that waveOut signals when one has played and refills it from the mixer.
// mmsystem.h needs the types of windows.h.
// clang-format off
#include "windows_api.h"
#include <mmsystem.h>
// clang-format on

#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "audio_output.h"

namespace engine::audio_output {
namespace {

constexpr unsigned SAMPLE_RATE = 44100;
// Six buffers of about 12 ms: a sound effect starts within a frame or two,
// and a late wake-up of the device thread still finds audio queued.
constexpr int BUFFER_COUNT = 6;
constexpr unsigned BUFFER_FRAMES = 512;

HWAVEOUT device = nullptr;
HANDLE bufferDone = nullptr;  // auto-reset; set by waveOut whenever a buffer has played
WAVEHDR headers[BUFFER_COUNT] = {};
std::vector<std::int16_t> pcm[BUFFER_COUNT];
std::thread deviceThread;
std::atomic<bool> running{false};

void Fill(PullFn pull, int index, std::vector<float>& mix) {
    pull(mix.data(), BUFFER_FRAMES);
    std::vector<std::int16_t>& out = pcm[index];
    for (std::size_t i = 0; i < mix.size(); ++i) {
        float x = mix[i] > -1.0f ? (mix[i] < 1.0f ? mix[i] : 1.0f) : -1.0f;
        out[i] = std::int16_t(std::lrint(x * 32767.0f));
    }
    headers[index].dwFlags &= ~WHDR_DONE;
    waveOutWrite(device, &headers[index], sizeof(WAVEHDR));
}

void Run(PullFn pull) {
    std::vector<float> mix(2 * BUFFER_FRAMES);
    for (int i = 0; i < BUFFER_COUNT; ++i) Fill(pull, i, mix);
    while (running.load(std::memory_order_acquire)) {
        WaitForSingleObject(bufferDone, INFINITE);
        for (int i = 0; i < BUFFER_COUNT && running.load(std::memory_order_acquire); ++i)
            if (headers[i].dwFlags & WHDR_DONE) Fill(pull, i, mix);
    }
}

void Release() {
    if (device != nullptr) {
        waveOutReset(device);  // hands every queued buffer back
        for (WAVEHDR& header : headers)
            if (header.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(device, &header, sizeof(WAVEHDR));
        waveOutClose(device);
    }
    if (bufferDone != nullptr) CloseHandle(bufferDone);
    device = nullptr;
    bufferDone = nullptr;
    for (WAVEHDR& header : headers) header = WAVEHDR{};
}

}  // namespace

bool Open(DeviceInfo* info, std::string* error) {
    bufferDone = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = SAMPLE_RATE;
    format.wBitsPerSample = 16;
    format.nBlockAlign = format.nChannels * format.wBitsPerSample / 8;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    if (bufferDone == nullptr ||
        waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(bufferDone), 0,
                    CALLBACK_EVENT) != MMSYSERR_NOERROR) {
        device = nullptr;
        *error = "no output device could be opened";
        Release();
        return false;
    }
    for (int i = 0; i < BUFFER_COUNT; ++i) {
        pcm[i].assign(2 * BUFFER_FRAMES, 0);
        headers[i].lpData = reinterpret_cast<LPSTR>(pcm[i].data());
        headers[i].dwBufferLength = DWORD(pcm[i].size() * sizeof(std::int16_t));
        if (waveOutPrepareHeader(device, &headers[i], sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
            *error = "the output device refused its buffers";
            Release();
            return false;
        }
    }
    WAVEOUTCAPSW caps{};
    UINT id = 0;
    info->backend = "winmm";
    info->name = "waveOut";
    if (waveOutGetID(device, &id) == MMSYSERR_NOERROR &&
        waveOutGetDevCapsW(id, &caps, sizeof caps) == MMSYSERR_NOERROR) {
        char name[3 * MAXPNAMELEN];
        if (WideCharToMultiByte(CP_UTF8, 0, caps.szPname, -1, name, sizeof name, nullptr, nullptr) > 0)
            info->name = name;
    }
    info->sampleRate = SAMPLE_RATE;
    return true;
}

void Start(PullFn pull) {
    running.store(true, std::memory_order_release);
    deviceThread = std::thread(Run, pull);
}

void Close() {
    running.store(false, std::memory_order_release);
    if (bufferDone != nullptr) SetEvent(bufferDone);
    if (deviceThread.joinable()) deviceThread.join();
    Release();
}

}  // namespace engine::audio_output
