#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's one source of randomness. Seeded explicitly (--seed, fixed in tests) so a run
// can be replayed.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : generator_(seed) {}

    void seed(std::uint64_t value) { generator_.seed(value); }

    // Uniform integer in [0, n); 0 when n <= 0.
    int below(int n) {
        if (n <= 0) {
            return 0;
        }
        return static_cast<int>(generator_() % static_cast<std::uint64_t>(n));
    }

    // Uniform integer in [low, high); low when the range is empty.
    int range(int low, int high) { return high > low ? low + below(high - low) : low; }

    // Uniform float in [0, 1).
    float unit() { return static_cast<float>(generator_() >> 40) / static_cast<float>(1ULL << 24); }

    // Uniform pick of an index into a collection of the given size.
    template <class Container> auto& pick(Container& items) {
        return items[static_cast<size_t>(below(static_cast<int>(items.size())))];
    }

    std::uint64_t nextRaw() { return generator_(); }

private:
    std::mt19937_64 generator_;
};

} // namespace engine
