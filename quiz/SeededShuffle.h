// The seeded order of a quiz's questions: a forward Fisher-Yates shuffle on SplitMix64, a generator
// that gives the same sequence for a seed on every platform and standard library, so that an
// attempt and its review show the same order wherever they are opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace kampus::quiz {

// SplitMix64 (Steele, Lea and Flood): a 64-bit counter stepped by the golden-ratio increment and
// mixed by two multiply-xorshift rounds.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // Uniform in [0, bound) by rejecting the draws of the incomplete last block; bound > 0.
    std::uint64_t below(std::uint64_t bound);

private:
    std::uint64_t state_;
};

// For each position i from 0 to n-1, j drawn uniformly from [i, n-1] and positions i and j swapped.
// The generator starts afresh from `seed` on every call.
template <class T>
void SeededShuffle(std::vector<T>& items, std::int32_t seed) {
    SplitMix64 random{static_cast<std::uint32_t>(seed)};
    const std::size_t n = items.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = i + std::size_t(random.below(n - i));
        std::swap(items[i], items[j]);
    }
}

}  // namespace kampus::quiz
