// Figures of repeated benchmark runs: the median with the range around it, so
// that a noisy machine shows as a wide range rather than a wrong number.
#ifndef BENCH_SUPPORT_SPREAD_H
#define BENCH_SUPPORT_SPREAD_H

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

inline double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

inline double StandardDeviation(const std::vector<double>& v) {
    double mean = Mean(v), sum = 0;
    for (double x : v) sum += (x - mean) * (x - mean);
    return v.empty() ? 0 : std::sqrt(sum / static_cast<double>(v.size()));
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// "median [min-max]" of one figure over the runs, with `decimals` digits.
inline void PrintSpread(const char* label, const std::vector<double>& runs, const char* unit,
                        int decimals = 3) {
    if (runs.empty()) return;
    auto [low, high] = std::minmax_element(runs.begin(), runs.end());
    std::printf("  %-34s %10.*f %s  [%.*f - %.*f]  (%zu runs)\n", label, decimals, Median(runs), unit,
                decimals, *low, decimals, *high, runs.size());
}

}  // namespace bench

#endif  // BENCH_SUPPORT_SPREAD_H
