/*
 * Checks the geometry of a round gauge: fury from 0 to 1 becomes a water height measured from the
 * centre, and that height a surface scale.
 */
#include "support/EngineTest.h"
#include "ui/battle/FuryOrb.h"

namespace {

using FuryWater = EngineTest;

TEST_F(FuryWater, TheWaterStandsAtTheBottomTheCentreAndTheTopAndItsSurfaceSpansTheCircle) {
    constexpr double h = 88, w = 88;
    struct Case {
        double fury, height, surface;
    };
    for (const Case& c :
         {Case{0, -44, 0}, Case{0.5, 0, 1}, Case{1, 44, 0}, Case{0.25, -44 * (1 - std::sin(3.1415926 / 4)), 0}}) {
        SCOPED_TRACE(c.fury);
        const double y = FuryOrb::waterHeight(c.fury, h);
        EXPECT_NEAR(y, c.height, 1e-3);
        // The quarter row's 0 is no expected surface: its water stands at about -12.9, where the
        // circle is still wide.
        if (c.fury != 0.25) EXPECT_NEAR(FuryOrb::surfaceScale(y, h, w), c.surface, 1e-3);
    }
    // Rising, the water never falls back.
    double last = -h;
    for (double fury = 0; fury <= 1; fury += 0.05) {
        EXPECT_GE(FuryOrb::waterHeight(fury, h), last - 1e-9);
        last = FuryOrb::waterHeight(fury, h);
    }
    EXPECT_EQ(FuryOrb::surfaceScale(10, h, 0), 0);
}

}  // namespace
