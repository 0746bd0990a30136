// The waits between two requests of a kind: where each ends, and the seconds that its tip names meanwhile.
#include "config/RequestWaits.h"

#include <gtest/gtest.h>

namespace {

TEST(RequestWaits, EachWaitEndsWhereItsRuleSaysAndNamesTheWholeSecondsLeft) {
    using namespace RequestWaits;
    const struct {
        const char* what;
        RequestWait wait;
        double passed;
        bool over;
        int64_t left;
    } cases[] = {
        {"a share at nineteen seconds and a half", kRecordShare, 19.5, false, 1},
        {"a share at twenty seconds", kRecordShare, 20, true, 0},
        {"an invitation of several at once after four seconds and a half", kTeamInvitation, 4.5, false, 6},
        {"an invitation of several at once at ten seconds", kTeamInvitation, 10, true, 0},
        {"a letter a minute after the last", kLetter, 60, true, 0},
        {"a letter just short of a minute", kLetter, 59.9, false, 1},
    };
    constexpr double kLast = 1'700'000'000.25;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(each.wait.isOverAt(kLast, kLast + each.passed), each.over);
        EXPECT_EQ(each.wait.secondsLeft(kLast, kLast + each.passed), each.left);
        double last = kLast;
        EXPECT_EQ(each.wait.restartAt(last, kLast + each.passed), each.over);
        EXPECT_EQ(last, each.over ? kLast + each.passed : kLast) << "restarted only when it is over";
    }
    // Nothing was asked before.
    EXPECT_TRUE(kLetter.isOverAt(0, 30));
}

}  // namespace
