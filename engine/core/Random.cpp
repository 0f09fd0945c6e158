/*
 * Draws pseudo-random numbers from one global state that every draw advances through NextU32, so
 * results depend on the seed and the order of calls.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace peekaboo {

namespace {
std::uint64_t state = 0x853c49e6748fea9bULL;
const std::uint64_t kIncrement = 0xda3e39cb94b95bdbULL;
}  // namespace

void Random::InitState(std::uint64_t seed) {
    // Starting from zero makes the sequence depend on the seed alone, not on earlier draws.
    state = 0;
    NextU32();
    state += seed;
    NextU32();
}

std::uint32_t Random::NextU32() {
    std::uint64_t old = state;
    state = old * 6364136223846793005ULL + kIncrement;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // When rot is 0 the mask turns a shift by 32, which is undefined, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::value() {
    return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Lemire's multiply-shift: unbiased enough for game draws and branch-free.
    std::uint64_t r = (static_cast<std::uint64_t>(NextU32()) * span) >> 32;
    // For Range(2, 5) span is 3; a draw of 0x80000000 gives r = 1 and the result 3.
    return static_cast<int>(min + static_cast<std::int64_t>(r));
}

Vec2 Random::insideUnitCircle() {
    float angle = value() * 2.0f * math::kPi;
    // Area grows with the squared radius; without the root, points would crowd the centre.
    float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace peekaboo
