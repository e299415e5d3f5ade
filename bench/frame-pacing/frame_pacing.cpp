// Opens a real window and prints how closely EndDrawing holds each frame-rate
// target: mean, standard deviation, minimum and maximum of GetFrameTime.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "raylib.h"

int main() {
    SetTraceLogLevel(LOG_WARNING);
    InitWindow(320, 240, "frame pacing");
    if (!IsWindowReady()) return 1;
    std::printf("%8s %8s %12s %12s %12s %12s %12s\n", "target", "frames", "ideal ms", "mean ms", "stddev ms",
                "min ms", "max ms");
    for (int target : {30, 60, 120, 240}) {
        SetTargetFPS(target);
        std::vector<double> times;
        const int frames = target * 3;  // three seconds each
        for (int i = 0; i < frames + 5 && !WindowShouldClose(); ++i) {
            BeginDrawing();
            ClearBackground(Color{25, 25, 25, 255});
            EndDrawing();
            if (i >= 5) times.push_back(GetFrameTime() * 1000.0);  // the first frames settle the new target
        }
        if (times.empty()) break;
        double mean = 0, variance = 0;
        for (double t : times) mean += t;
        mean /= times.size();
        for (double t : times) variance += (t - mean) * (t - mean);
        variance /= times.size();
        auto [low, high] = std::minmax_element(times.begin(), times.end());
        std::printf("%8d %8zu %12.4f %12.4f %12.4f %12.4f %12.4f\n", target, times.size(), 1000.0 / target,
                    mean, std::sqrt(variance), *low, *high);
    }
    CloseWindow();
    return 0;
}
