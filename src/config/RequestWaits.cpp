#include "config/RequestWaits.h"

#include <algorithm>
#include <cmath>

bool RequestWait::isOverAt(double last, double now) const {
    if (last == 0) return true;
    return now - last >= seconds;
}

bool RequestWait::restartAt(double& last, double now) const {
    if (!isOverAt(last, now)) return false;
    last = now;
    return true;
}

int64_t RequestWait::secondsLeft(double last, double now) const {
    if (isOverAt(last, now)) return 0;
    return std::max<int64_t>(0, int64_t(seconds) - int64_t(std::floor(now - last)));
}
