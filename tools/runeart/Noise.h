#pragma once

#include <cmath>
#include <cstdint>

// Randomness for the art is our own and seeded, so every build draws byte-identical pictures:
// no std::random_device, no clock, no library generator whose sequence may change.
namespace Noise {

inline std::uint64_t mix(std::uint64_t value)
{
    // SplitMix64's finaliser: every input bit reaches every output bit.
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

// SplitMix64 as a stream: small, fast and the same on every compiler.
class Prng {
public:
    explicit Prng(std::uint64_t seed)
        : state(seed)
    {}
    std::uint64_t next() { return mix(state++); }
    double uniform() { return double(next() >> 11) * 0x1.0p-53; } // [0, 1)
    double between(double low, double high) { return low + (high - low) * uniform(); }

private:
    std::uint64_t state;
};

// A value in [0, 1) fixed by the lattice point and the seed.
inline double latticeValue(std::int64_t x, std::int64_t y, std::uint64_t seed)
{
    return double(mix(seed ^ mix(std::uint64_t(x) * 0x1F1F1F1Full + std::uint64_t(y))) >> 11) *
           0x1.0p-53;
}

// Value noise: lattice values blended with a smooth step, so it has no seams; range [0, 1).
inline double value(double x, double y, std::uint64_t seed)
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = std::int64_t(fx);
    const auto iy = std::int64_t(fy);
    const double tx = x - fx;
    const double ty = y - fy;
    const double sx = tx * tx * (3 - 2 * tx);
    const double sy = ty * ty * (3 - 2 * ty);
    const double top = latticeValue(ix, iy, seed) +
                       sx * (latticeValue(ix + 1, iy, seed) - latticeValue(ix, iy, seed));
    const double bottom =
        latticeValue(ix, iy + 1, seed) +
        sx * (latticeValue(ix + 1, iy + 1, seed) - latticeValue(ix, iy + 1, seed));
    return top + sy * (bottom - top);
}

// Octaves of value noise, each twice as fine and half as strong; range [0, 1).
inline double fractal(double x, double y, std::uint64_t seed, int octaves)
{
    double sum = 0;
    double weight = 1;
    double total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * value(x, y, seed + std::uint64_t(octave));
        total += weight;
        weight *= 0.5;
        x *= 2.03;
        y *= 2.03;
    }
    return sum / total;
}

} // namespace Noise
