// The output device seam: one implementation per platform (OpenAL Soft here).
// The device runs a thread of its own that pulls mixed frames as it needs them.
#ifndef ENGINE_AUDIO_OUTPUT_H
#define ENGINE_AUDIO_OUTPUT_H

#include <string>

namespace engine::audio_output {

// Fills `out` with `frames` stereo frames (left, right), values in -1..1.
// Called on the device thread.
using PullFn = void (*)(float* out, unsigned frames);

struct DeviceInfo {
    std::string backend;
    std::string name;
    unsigned sampleRate = 0;
};

// Opens the default output. False, with the reason in `error`, when none can
// be opened; nothing is then left open.
bool Open(DeviceInfo* info, std::string* error);
// Starts the device thread, which calls `pull` until Close.
void Start(PullFn pull);
// Stops and joins the device thread, then closes the output.
void Close();

}  // namespace engine::audio_output

#endif  // ENGINE_AUDIO_OUTPUT_H
