// Opens a real window and prints how closely EndDrawing holds each frame-rate
// target, as the program sees it: the wall-clock interval between EndDrawing
// returns (mean, standard deviation), the share of frames that end more than
// 1 ms after their target, GetFrameTime's mean, and the CPU time the process
// spends per second of pacing. Each figure over several runs.
#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#include <cstdio>
#include <vector>

#include "../support/spread.h"
#include "raylib.h"
#if defined(_WIN32)
#include "../../engine/src/win32/windows_api.h"  // after raylib.h, whose names it clashes with
#endif

namespace {

// CPU time of the whole process (every thread), user and kernel.
double CpuSeconds() {
#if defined(_WIN32)
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    auto seconds = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                                   t.dwLowDateTime) /
               1e7;
    };
    return seconds(kernel) + seconds(user);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
#endif
}

struct Run {
    double intervalMean, intervalSd, lateShare, frameTimeMean, cpuPerSecond;
};

Run PaceOnce(int target, double seconds) {
    const int settle = 5, frames = static_cast<int>(target * seconds);
    const double ideal = 1000.0 / target;
    std::vector<double> intervals, frameTimes;
    auto previous = bench::Clock::now();
    double cpuStart = 0;
    bench::Clock::time_point wallStart;
    for (int i = 0; i < settle + frames && !WindowShouldClose(); ++i) {
        if (i == settle) cpuStart = CpuSeconds(), wallStart = bench::Clock::now();
        BeginDrawing();
        ClearBackground(Color{25, 25, 25, 255});
        EndDrawing();
        auto now = bench::Clock::now();
        if (i >= settle) {
            intervals.push_back(bench::Milliseconds(now - previous));
            frameTimes.push_back(GetFrameTime() * 1000.0);
        }
        previous = now;
    }
    double wall = bench::Milliseconds(bench::Clock::now() - wallStart) / 1000.0;
    int late = 0;
    for (double t : intervals) late += t > ideal + 1.0;
    return {bench::Mean(intervals), bench::StandardDeviation(intervals),
            intervals.empty() ? 0 : 100.0 * late / static_cast<double>(intervals.size()),
            bench::Mean(frameTimes), wall > 0 ? (CpuSeconds() - cpuStart) / wall : 0};
}

}  // namespace

int main() {
    SetTraceLogLevel(LOG_WARNING);
    InitWindow(320, 240, "frame pacing");
    if (!IsWindowReady()) return 1;
    const int runs = 5;
    const double seconds = 2.0;
    std::printf("per run: %.0f s of frames; median [min - max] over runs\n", seconds);
    for (int target : {30, 60, 120, 240}) {
        SetTargetFPS(target);
        std::vector<double> mean, sd, late, frameTime, cpu;
        for (int r = 0; r < runs; r++) {
            Run run = PaceOnce(target, seconds);
            mean.push_back(run.intervalMean);
            sd.push_back(run.intervalSd);
            late.push_back(run.lateShare);
            frameTime.push_back(run.frameTimeMean);
            cpu.push_back(run.cpuPerSecond);
        }
        std::printf("target %d FPS (%.4f ms)\n", target, 1000.0 / target);
        bench::PrintSpread("interval between returns, mean", mean, "ms", 4);
        bench::PrintSpread("interval between returns, sd", sd, "ms", 4);
        bench::PrintSpread("frames > 1 ms late", late, "%", 2);
        bench::PrintSpread("GetFrameTime, mean", frameTime, "ms", 4);
        bench::PrintSpread("CPU per second of pacing", cpu, "s/s", 3);
    }
    CloseWindow();
    return 0;
}
