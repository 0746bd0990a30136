// The waits between two requests of a kind: where each ends for the screen and for the server, and the seconds that
// its tip names meanwhile.
#include "config/RequestWaits.h"

#include <gtest/gtest.h>

namespace {

TEST(RequestWaits, EachWaitEndsWhereItsRuleSaysAndNamesTheWholeSecondsLeft) {
    using namespace RequestWaits;
    const struct {
        const char* what;
        RequestWait wait;
        double passed;
        bool over, overOnArrival;
        int64_t left;
    } cases[] = {
        {"a share at nineteen seconds and a half", kRecordShare, 19.5, false, false, 1},
        {"a share at twenty seconds", kRecordShare, 20, true, true, 0},
        {"an invitation of several at once after four seconds and a half", kTeamInvitation, 4.5, false, false, 6},
        // The invitation view starts its wait as it sends, before the server: the server takes one a second sooner.
        {"an invitation of several at once a second before ten", kTeamInvitation, 9, false, true, 1},
        {"an invitation of several at once just short of a second before ten", kTeamInvitation, 8.9, false, false, 2},
        {"an invitation of several at once at ten seconds", kTeamInvitation, 10, true, true, 0},
        {"a letter a minute after the last", kLetter, 60, true, true, 0},
        {"a letter just short of a minute", kLetter, 59.9, false, false, 1},
    };
    constexpr double kLast = 1'700'000'000.25;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(each.wait.isOverAt(kLast, kLast + each.passed), each.over);
        EXPECT_EQ(each.wait.isOverOnArrivalAt(kLast, kLast + each.passed), each.overOnArrival);
        EXPECT_EQ(each.wait.secondsLeft(kLast, kLast + each.passed), each.left);
    }
    // Nothing was asked before; and a time kept in whole seconds rounded up may lie a little ahead of the clock.
    EXPECT_TRUE(kLetter.isOverAt(0, 30));
    EXPECT_EQ(kTeamInvitation.secondsLeft(kLast + 0.75, kLast), 10);
}

}  // namespace
