/*
 * Draws integers, floats, points and rotations from one shared generator state, so the order of
 * calls decides which numbers each caller gets. InitState fills that state from a seed; NextBits
 * advances it one step, and the other draws are built on it. The rejection loops use a varying
 * number of steps, and nothing here locks the state.
 */
#include "engine/core/Random.h"

namespace eng {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

// Four distinct counter values pass through a one-to-one mix, so at most one word is zero, even
// for seed 0; an all-zero state would yield zeros forever.
void Random::InitState(uint64_t seed) {
    s_seed = seed;
    uint64_t x = seed;
    for (auto& s : s_state)
        s = SplitMix(x);
}

// xoshiro256**: the same sequence on every machine for a seed.
uint64_t Random::NextBits() {
    uint64_t* s = s_state;
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened to 64 bits so that even the full int range cannot overflow; Range(-2, 3) has span 5
    // and gives -2 to 2.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<int64_t>(NextBits() % span));
}

float Random::value() {
    return static_cast<float>((NextBits() >> 40) / static_cast<double>((1ULL << 24) - 1));
}

float Random::Range(float lo, float hi) {
    return lo + (hi - lo) * value();
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float l = glm::length(p);
        if (l > 1e-4f) return p / l;
    }
}

Quaternion Random::rotation() {
    Vector4 v;
    for (;;) {
        v = {Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        float l = glm::length(v);
        // Keeping only points inside the unit ball makes directions uniform, as the cube's corners
        // would otherwise be favoured.
        if (l > 1e-4f && l <= 1.f) break;
    }
    v = glm::normalize(v);
    return Quaternion(v.w, v.x, v.y, v.z);
}

}  // namespace eng
