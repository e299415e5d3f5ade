// A tiny deterministic random source: the same seed gives the same stream on
// every machine, unlike the standard distributions, whose output is left to
// the library.
#ifndef QUORLEN_ASSETS_RANDOM_H
#define QUORLEN_ASSETS_RANDOM_H

#include <cstdint>

struct Random {
    uint64_t state;
};

// SplitMix64: one multiply-xorshift round per number.
inline uint64_t NextBits(Random& random) {
    uint64_t z = (random.state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Uniform in [0, 1).
inline double NextUnit(Random& random) {
    return double(NextBits(random) >> 11) * (1.0 / 9007199254740992.0);
}

inline double NextRange(Random& random, double low, double high) {
    return low + (high - low) * NextUnit(random);
}

// Uniform integer in [low, high].
inline int NextInt(Random& random, int low, int high) {
    return low + int(NextBits(random) % uint64_t(high - low + 1));
}

// A stateless hash of a few integers to [0, 1), for per-cell choices.
inline double HashUnit(uint64_t a, uint64_t b = 0, uint64_t c = 0) {
    Random random{a * 0x100000001B3ull ^ (b << 21) ^ (c << 42) ^ (b >> 43)};
    NextBits(random);
    return NextUnit(random);
}

#endif  // QUORLEN_ASSETS_RANDOM_H
