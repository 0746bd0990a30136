// A talisman named by message or board parameters.
#include "protocol/talisman.h"
#include "support/EngineTest.h"

namespace {

using enum E_CONTENT_TYPE;
using TalismanParam = EngineTest;

// A STRING parameter is passed over even when its text reads like a talisman id, so of these three
// the last TALISMAN, 6015, counts. Its values are read in order as tid, level, star, soul level
// and soul list.
TEST_F(TalismanParam, TheSoulListIsReadAsDataAndTheLastTalismanCounts) {
    const std::vector<ContentParam> params = {
        {TALISMAN, {"6011", "3", "1", "0", "{}"}},
        {STRING, {"6012"}},
        {TALISMAN, {"6015", "80", "6", "3", "{{1,6,5,5,20},{2,4,3,2,0}}"}},
    };
    const std::optional<TalismanWireRecord> shown = lastTalismanOf(params);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->tid, 6015);
    EXPECT_EQ(shown->level, 80);
    EXPECT_EQ(shown->star, 6);
    EXPECT_EQ(shown->t_soul_level, 3);
    ASSERT_EQ(shown->t_soul_list.size(), 2u);
    const SoulWireEntry& first = shown->t_soul_list.at(0);
    EXPECT_EQ(std::tie(first.type, first.idx_1, first.idx_2, first.idx_3, first.exp),
              std::make_tuple(1, 6, 5, 5, int64_t(20)));
    EXPECT_EQ(lastTalismanOf({{STRING, {"6011"}}}), std::nullopt);

    // An unclosed list, a call, a flat list and a list with a stray word each leave the soul list
    // empty, while the talisman itself is still returned.
    for (const char* unreadable : {"{{1,2", "os.exit()", "{1,2,3}", "{{1,2},x}"}) {
        EXPECT_TRUE(talismanOfParam({TALISMAN, {"6011", "1", "1", "0", unreadable}}).t_soul_list.empty()) << unreadable;
    }
    EXPECT_EQ(talismanOfParam({TALISMAN, {"6011"}}).star, 1) << "a missing star is the first";
}

}  // namespace
