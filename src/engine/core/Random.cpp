/*
 * Steps a 64-bit counter and scrambles it, so equal seeds give equal sequences.
 */
#include "engine/core/Random.h"

uint64_t Random::next() {
    uint64_t mixed = state_ += 0x9e3779b97f4a7c15;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111eb;
    return mixed ^ (mixed >> 31);
}

int64_t Random::between(int64_t low, int64_t high) {
    if (high <= low) return low;
    // From -2 to 3 this is 6; the full 64-bit range wraps to 0, which must not reach `%`.
    const uint64_t count = uint64_t(high) - uint64_t(low) + 1;
    return int64_t(uint64_t(low) + (count == 0 ? next() : next() % count));
}

double Random::real(double low, double high) {
    return low + (high - low) * double(next() >> 11) * 0x1p-53;
}
