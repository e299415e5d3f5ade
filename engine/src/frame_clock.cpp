// The frame clock of the real platforms: the wait that holds a frame-rate
// target, the frame time, the elapsed time and the averaged frame rate.
// steady_clock is QueryPerformanceCounter on Windows, so one policy serves
// both systems.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform.h"

namespace engine::platform {
namespace {

using Clock = std::chrono::steady_clock;

// A frame lasts from the end of one EndFrame wait to the next.
Clock::time_point clockStart = Clock::now();
Clock::time_point frameStart = clockStart;
float frameSeconds = 0.0f;
constexpr int FPS_AVERAGE_FRAMES = 30;
float recentFrames[FPS_AVERAGE_FRAMES];
int recentCount = 0, recentNext = 0;

void RememberFrameTime(float seconds) {
    recentFrames[recentNext] = seconds;
    recentNext = (recentNext + 1) % FPS_AVERAGE_FRAMES;
    if (recentCount < FPS_AVERAGE_FRAMES) ++recentCount;
}

// Sleeps most of the way, then spins for the last share of the wait (5%, but
// no less than the platform's sleep may overshoot): a sleep alone wakes late,
// a longer spin only burns CPU.
void WaitUntil(Clock::time_point deadline) {
    constexpr double SPIN_SHARE = 0.05;
    auto wait = std::chrono::duration<double>(deadline - Clock::now());
    if (wait.count() <= 0.0) return;
    double spin = std::max(wait.count() * SPIN_SHARE, SleepSlackSeconds());
    if (wait.count() > spin) std::this_thread::sleep_for(std::chrono::duration<double>(wait.count() - spin));
    while (Clock::now() < deadline) {
    }
}

}  // namespace

void StartFrameClock() {
    clockStart = frameStart = Clock::now();
    frameSeconds = 0.0f;
    recentCount = recentNext = 0;
}

void EndFrame(double minimumSeconds) {
    if (minimumSeconds > 0.0)
        WaitUntil(frameStart +
                  std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(minimumSeconds)));
    auto now = Clock::now();
    frameSeconds = std::chrono::duration<float>(now - frameStart).count();
    frameStart = now;
    RememberFrameTime(frameSeconds);
}

void StopFrameClock() {}

float FrameSeconds() {
    return frameSeconds;
}

double Seconds() {
    return std::chrono::duration<double>(Clock::now() - clockStart).count();
}

int FramesPerSecond() {
    float seconds = frameSeconds;
    if (recentCount > 0) {
        seconds = 0.0f;
        for (int i = 0; i < recentCount; ++i) seconds += recentFrames[i];
        seconds /= recentCount;
    }
    return seconds > 0.0f ? static_cast<int>(std::lround(1.0f / seconds)) : 0;
}

}  // namespace engine::platform
