#include "quiz/SeededShuffle.h"

namespace kampus::quiz {

std::uint64_t SplitMix64::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t SplitMix64::below(std::uint64_t bound) {
    // 2^64 mod bound draws at the bottom would make the low results likelier: skip them.
    const std::uint64_t skip = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t r = next();
        if (r >= skip) return r % bound;
    }
}

}  // namespace kampus::quiz
