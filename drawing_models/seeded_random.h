// Numbers from a seeded generator, computed the same way by every compiler and on every
// width: the standard distributions are not, and on 32-bit x86 some reach for x87, which the
// project's code never uses.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

namespace drawing_models {

// Above 0 and below 1.
inline double Unit(std::mt19937& random) { return (random() + 0.5) / 4294967296.0; }

inline double Uniform(std::mt19937& random, double low, double high) {
    return low + (high - low) * Unit(random);
}

// From low to high, both included.
inline std::uint32_t Between(std::mt19937& random, std::uint32_t low, std::uint32_t high) {
    return low + random() % (high - low + 1);
}

// Box and Muller's: one of the pair is enough here.
inline double Normal(std::mt19937& random, double mean, double deviation) {
    const double u = Unit(random), v = Unit(random);
    return mean + deviation * std::sqrt(-2 * std::log(u)) * std::cos(6.283185307179586 * v);
}

}  // namespace drawing_models
