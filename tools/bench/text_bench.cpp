/*
 * Times `measureText` on one mixed Chinese and Latin text, in microseconds a call.
 */
#include "Bench.h"
#include "engine/text/Lettering.h"

BENCH(MeasureText) {
    const double seconds =
        secondsPerCall([] { measureText("通关「碧游宫」第10层，可得VIP3礼包（限一次）。", {}, 200); });
    reportFigure("measuring a wrapped line of 27 characters", seconds * 1e6, 10, "us");
}
