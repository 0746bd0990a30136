/*
 * Answers from the system's clocks until `simulate` is called, and then from a time moved by hand;
 * `advance` and `setNow` throw if it was not called first.
 */
#include "engine/core/DeviceClock.h"

#include <chrono>
#include <ctime>

namespace {

template <class Clock>
double secondsOf() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace

double DeviceClock::now() const {
    return simulation_ ? simulation_->origin + simulation_->elapsed : secondsOf<std::chrono::system_clock>();
}

double DeviceClock::steady() const {
    return simulation_ ? simulation_->elapsed : secondsOf<std::chrono::steady_clock>();
}

int DeviceClock::utcOffsetAt(int64_t timestamp) const {
    if (simulation_) return simulation_->utcOffset;
    const std::time_t moment = timestamp;
    std::tm local{};
    return localtime_r(&moment, &local) ? int(local.tm_gmtoff) : 0;
}

void DeviceClock::simulate(double now, int utcOffset) {
    simulation_ = Simulation{now, 0, utcOffset};
}
void DeviceClock::advance(double seconds) {
    simulation_.value().elapsed += seconds;
}
void DeviceClock::setNow(double now) {
    // `now` adds the elapsed time again: with 30 s elapsed, `setNow(1000)` stores 970.
    simulation_.value().origin = now - simulation_.value().elapsed;
}
