#pragma once

#include <cstdint>
#include <optional>

/// The device's clocks and time zone; the client's is `service<DeviceClock>()`. Nothing else reads the system's
/// time, so that a test can stop the clock and move it by hand.
class DeviceClock {
public:
    /// Seconds since 1970 by the device's calendar clock, which its user may set.
    double now() const;
    /// Seconds since some moment; never goes back.
    double steady() const;
    /// How many seconds local time is ahead of UTC at that moment.
    int utcOffsetAt(int64_t timestamp) const;

    /// From now on only `advance` and `setNow` move the clock.
    void simulate(double now, int utcOffset);
    void advance(double seconds);
    /// As when the user sets the date: the steady clock does not move.
    void setNow(double now);

private:
    struct Simulation {
        double origin;
        double elapsed;
        int utcOffset;
    };
    std::optional<Simulation> simulation_;
};
