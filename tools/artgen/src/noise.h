// Deterministic randomness: a fixed-seed generator and smooth noise that can
// wrap around a period, so tiled pictures continue across their edges.
#pragma once

#include <cmath>
#include <cstdint>

namespace artgen {

// SplitMix64: tiny, well mixed, and identical on every platform.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t next() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float uniform() { return float(next() >> 40) / float(1u << 24); }  // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return int(next() % uint64_t(n)); }

private:
    uint64_t s_;
};

// Hash of a lattice point to [0, 1); the seed picks an independent field.
inline float latticeValue(int x, int y, uint32_t seed) {
    uint64_t h = uint64_t(uint32_t(x)) * 0x8DA6B343u ^ uint64_t(uint32_t(y)) * 0xD8163841u ^ uint64_t(seed) * 0xCB1AB31Fu;
    Rng r(h);
    return r.uniform();
}

inline int wrapIndex(int i, int period) { return period > 0 ? ((i % period) + period) % period : i; }

// Smooth 2-D value noise with cell size `cell`; if periodX > 0 the field
// repeats every periodX lattice cells horizontally.
inline float valueNoise(float x, float y, float cell, uint32_t seed, int periodX = 0) {
    float fx = x / cell, fy = y / cell;
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto v = [&](int dx, int dy) { return latticeValue(wrapIndex(ix + dx, periodX), iy + dy, seed); };
    float a = v(0, 0) + (v(1, 0) - v(0, 0)) * tx;
    float b = v(0, 1) + (v(1, 1) - v(0, 1)) * tx;
    return a + (b - a) * ty;
}

// Fractal sum of octaves in 0..1. With a tile width, each octave's cell is
// adjusted so a whole number of cells fits the tile and the sum wraps too.
inline float fbm(float x, float y, float cell, int octaves, uint32_t seed, int tileWidth = 0) {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        float c = cell;
        int period = 0;
        if (tileWidth > 0) {
            period = std::max(1, int(std::lround(tileWidth / cell)));
            c = float(tileWidth) / period;
        }
        sum += amp * valueNoise(x, y, c, seed + 101u * o, period);
        norm += amp;
        amp *= 0.5f;
        cell *= 0.5f;
    }
    return sum / norm;
}

}  // namespace artgen
