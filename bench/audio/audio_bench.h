// What the audio benches share: the output device they mix for and the CPU
// clock they measure with.
#ifndef QUORLEN_BENCH_AUDIO_BENCH_H
#define QUORLEN_BENCH_AUDIO_BENCH_H

#include <ctime>

namespace audio_bench {

constexpr unsigned DEVICE_RATE = 48000;
constexpr unsigned BLOCK_FRAMES = 1024;

// CPU time of this process, not wall time: other load on the machine doesn't count.
inline double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

}  // namespace audio_bench

#endif  // QUORLEN_BENCH_AUDIO_BENCH_H
