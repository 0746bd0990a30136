/*
 * Feeds the bag store the item records a server would push and reads back its counts, events,
 * toasts and red marks; the second half calls the recruit-item exchange planner directly. The bag
 * tests share one fixture that swaps the item table for five small rows, so every expected number
 * can be traced to a row here. Pushes act on the store at once, while change notices wait for a
 * later frame, which is why some tests let frames pass before they count. The planner tests need
 * no store, because the planner asks for holdings through a callback.
 */
#include <climits>

#include "config/CanpuExchangeConfig.h"
#include "engine/core/Findings.h"
#include "engine/core/Random.h"
#include "support/GameTest.h"
#include "support/Overheard.h"
#include "ui/role/PlayerDB.h"
#include "ui/tool/ToolDB.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kHerb = 1, kPill = 2, kPotion = 3, kChip = 4, kCard = 5;

class BagStore : public GameTest {
protected:
    BagStore() {
        // Default member initialisers run before this body, so the view opens before the table is
        // replaced. Row 4 needs ten chips for one of row 5, and the chip tests depend on that ten.
        ItemConfig.substitute(R"({"tid": 1, "name": "草", "page": 3, "sort": 1}
            {"tid": 2, "name": "丹", "page": 3, "sort": 5, "use_in_bag": 1}
            {"tid": 3, "name": "露", "page": 3, "sort": 2, "use_in_bag": 1, "effect_param": [[9, 0, 5], [9, 2, 5], [9, 3, 5]]}
            {"tid": 4, "name": "片", "page": 1, "chip_compose": [[7, 5, 1], 10]}
            {"tid": 5, "name": "卡", "page": 1, "effect_param": [[8, 2105, 1]]})");
    }

    void push(const s2c_item_update& update) { bag.onProtocol(update); }

    ToolDB& bag = *Game.toolDB;
    NotifiedView& view = openView<NotifiedView>();
};

TEST_F(BagStore, GainsAreAnnouncedAtOnceAndTheChangesOfAFrameTogether) {
    Overheard<ToolAdd> adds(GlobalEvent::ON_TOOL_ADD);
    // Without a payload type an Overheard is used as a counter: take() gives the events since the
    // last take and starts again from zero.
    Overheard updates(GlobalEvent::ON_TOOL_UPDATE);
    bag.onProtocol(s2c_item_list{.item_list = {{11, kHerb, 3}, {12, kPill, 4}}});
    EXPECT_EQ(updates.take(), 1);

    // A pushed number is the stack's new total, not an increment. Stack 11 goes from 3 to 10 and
    // gains 7, stack 13 is new and gains 5, and stack 12 falls from 4 to 1 and so is missing from
    // the gains.
    push({.update_items = {{13, kHerb, 5}, {11, kHerb, 10}, {12, kPill, 1}}, .source = E_SOURCE::SHOP_BUY});
    push({.del_items = {{12, kPill}}, .source = E_SOURCE::SHOP_BUY});
    ASSERT_EQ(adds.events.size(), 1);
    EXPECT_THAT(adds.events[0].list, ElementsAre(GainedTool{13, kHerb, 5}, GainedTool{11, kHerb, 7}));
    EXPECT_THAT(toasts(), ElementsAre(HasSubstr("草 * 5"), HasSubstr("草 * 7")));
    EXPECT_EQ(bag.getToolNum(kHerb), 15);
    EXPECT_FALSE(bag.getToolDataByTid(kPill).id);
    // Both pushes have been applied by now, but their shared update event is still pending until a
    // frame runs.
    EXPECT_EQ(updates.take(), 0);
    wait(3 * kFrame);
    EXPECT_EQ(updates.take(), 1);
    EXPECT_EQ(view.take(cmd::ItemUpdate), 1);
}

TEST_F(BagStore, CountsAtTheEndsOfTheirTypeStayInIt) {
    Overheard<ToolAdd> adds(GlobalEvent::ON_TOOL_ADD);
    push({.update_items = {{11, kHerb, -1}}});
    // The rise from -1 to INT64_MAX is one more than int64_t can hold, so the gain is expected to
    // stop at INT64_MAX instead of wrapping.
    push({.update_items = {{11, kHerb, INT64_MAX}}, .source = E_SOURCE::ACK_DUP});
    ASSERT_EQ(adds.events.size(), 1);
    EXPECT_THAT(adds.events[0].list, ElementsAre(GainedTool{11, kHerb, INT64_MAX}));
    // A second stack makes the total for the template pass the top of the type; the sum must
    // saturate too.
    push({.update_items = {{12, kHerb, 5}}});
    EXPECT_EQ(bag.getToolNum(kHerb), INT64_MAX);
}

TEST_F(BagStore, SomeSourcesGainInSilence) {
    Overheard adds(GlobalEvent::ON_TOOL_ADD);
    const std::pair<std::optional<E_SOURCE>, size_t> cases[] = {
        {std::nullopt, 0}, {E_SOURCE::USE_IETM, 0}, {E_SOURCE::ACK_DUP, 1}};
    int64_t count = 0;
    for (const auto& [source, events] : cases) {
        // The count grows with each case so that every push is a real gain, and a missing event
        // can be due to nothing but the source.
        push({.update_items = {{11, kHerb, ++count}}, .source = source});
        EXPECT_EQ(adds.take(), events);
    }
    EXPECT_TRUE(toasts().empty());
}

TEST_F(BagStore, AnUnknownItemOrStackSparesTheRestOfAPush) {
    const ExpectedFindings unknown("unresolved table row", {"ItemConfig 404"});
    // Stack 13 is both added and deleted here. It is gone afterwards, so updates are applied
    // before deletions, and its gain still accounts for one of the two toasts.
    push({.update_items = {{11, 404, 1}, {12, kHerb, 2}, {13, kPill, 1}},
          .del_items = {{99, kChip}, {13, kPill}},
          .source = E_SOURCE::SHOP_BUY});
    EXPECT_TRUE(logged("ItemConfig没有id：404"));
    EXPECT_TRUE(unknown.allNoted());
    EXPECT_TRUE(logged("stack 99"));
    EXPECT_EQ(bag.getToolNum(kHerb), 2);
    EXPECT_FALSE(bag.isHaveTool(kPill));
    EXPECT_EQ(toasts().size(), 2);
}

TEST_F(BagStore, ChipsOfAllStacksCountTowardsComposing) {
    push({.update_items = {{11, kChip, 6}}});
    EXPECT_EQ(bag.getToolRedNum(), 0);
    // 6 + 4 reaches the ten chips of the recipe; the next push makes it 11, which still composes
    // one item, so the three pushes yield a single change event.
    push({.update_items = {{12, kChip, 4}}});
    push({.update_items = {{12, kChip, 5}}});
    EXPECT_EQ(view.take(GlobalEvent::ON_COMPOSE_NUM_CHANGE), 1);
    EXPECT_TRUE(bag.checkCanComposeRed(1));
    EXPECT_FALSE(bag.checkCanComposeRed(2));
    EXPECT_EQ(bag.getToolRedNum(), 1);

    // Five chips remain in stack 12, too few for the recipe, so the composable number falls back
    // to 0 and is announced again.
    push({.del_items = {{11, kChip}}});
    EXPECT_EQ(view.take(GlobalEvent::ON_COMPOSE_NUM_CHANGE), 1);
    EXPECT_FALSE(bag.checkToolsComposeRed(kChip));
    // The id is found through the recipe: chip 4 composes card 5, whose effect carries 2105. The
    // potion leads to no attendant and gives 0.
    EXPECT_EQ(ToolDB::getItemToAttendantId(kChip), 2105);
    EXPECT_EQ(ToolDB::getItemToAttendantId(kPotion), 0);
}

TEST_F(BagStore, APageListsWhatIsUsableFirstAndATemplateStandsForItsUnlockedStack) {
    push({.update_items = {{.id = 10, .tid = kPill, .num = 1, .time_can_use = kStartTime + 60},
                           {11, kHerb, 1},
                           {12, kPill, 1},
                           {13, kPotion, 1},
                           {14, kCard, 1}}});
    std::vector<int> tids;
    for (const ToolData& stack : bag.getToolListByPage(3)) tids.push_back(stack.tool_tid);
    // Items with use_in_bag come first and sort decides among them: potion (2), then both pill
    // stacks (5). The herb has the lowest sort, 1, yet ends up last.
    EXPECT_THAT(tids, ElementsAre(kPotion, kPill, kPill, kHerb));
    EXPECT_EQ(bag.getToolListByPage(E_BAG_PAGE::ALL).size(), 5);
    // Stack 10 is a pill as well, but it is locked until 60 after kStartTime, so the unlocked
    // stack 12 is given.
    EXPECT_EQ(bag.getToolSidByTid(kPill), 12);
}

TEST_F(BagStore, AnItemForAFullCounterOnlyNamesTheLastSuchCounter) {
    const auto setCounter = [](int subtype, int64_t value) {
        Game.playerDB->onProtocol(s2c_update_player_attr{{{E_ROLE_ATTR_TYPE::RECOVER, subtype, value}}});
    };
    setCounter(2, 99);
    // With counter 2 still at 99 the potion has no special use function; one exists once a counter
    // is full.
    EXPECT_FALSE(bag.getUseToolFunc(kPotion));
    setCounter(0, 30);
    setCounter(2, 100);
    // The potion lists counter 0 before counter 2. Both have been set, yet a single toast appears
    // and it names the later one.
    bag.getUseToolFunc(kPotion)(kPotion);
    EXPECT_THAT(toasts(), ElementsAre("灵力已达上限，无需使用"));
}

// ---- The recruit-item planner

constexpr int A = 10206, B = 10207, C = 10208, D = 10209;

using RecruitItems = EngineTest;

// The map is taken by value because operator[] inserts a zero for an id that is absent, so
// unlisted items count as none held.
CanpuPlan plan(int target, int64_t need, std::map<int, int64_t> held) {
    return planCanpuExchange(target, need, [&](int tid) { return held[tid]; });
}

// A row reads material, target, amount spent, amount made. Stock of the target itself is not
// counted: 50 B held still leaves 2 B to be made from 6 A. For one C with 2 B and 20 A, four B are
// missing, so 12 A become 4 B and then 6 B become 1 C. When the need can't be met there are no
// rows, just the shortfall: 7 A make 2 B, so 9 wanted leaves 7.
TEST_F(RecruitItems, ArePlannedStepByStep) {
    const struct {
        int target;
        int64_t need;
        std::map<int, int64_t> held;
        std::vector<CanpuConversion> rows;
        int64_t shortfall = 0;
    } cases[] = {
        {B, 2, {{A, 7}, {B, 50}}, {{A, B, 6, 2}}},
        {C, 1, {{B, 2}, {A, 20}}, {{A, B, 12, 4}, {B, C, 6, 1}}},
        {A, 5, {{B, 1}, {C, 1}}, {{B, A, 1, 2}, {C, B, 1, 4}, {B, A, 4, 8}}},
        {B, 1, {{A, 3}, {D, 1}}, {{A, B, 3, 1}, {D, C, 0, 0}}},
        {B, 5, {{A, 3}, {D, 1}}, {{A, B, 3, 1}, {D, C, 1, 10}, {C, B, 10, 40}}},
        {D, 1, {{C, 5}}, {}, 1},
        {D, 1, {{C, 19}, {B, 2}, {A, 25}}, {}, 1},
        {B, 9, {{A, 7}}, {}, 7},
        {10001, 3, {{A, 99}}, {}, 3},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        const CanpuPlan result = plan(each.target, each.need, each.held);
        EXPECT_EQ(result.shortfall, each.shortfall);
        EXPECT_EQ(result.rows, each.rows);
    }
}

TEST_F(RecruitItems, ACountAtEitherEndOfItsTypeIsNoneOrPlenty) {
    // Below 0 a count holds none, as 0 does; at its type's largest it covers what is asked, however much.
    for (const auto& [target, held] : std::vector<std::pair<int, std::map<int, int64_t>>>{
             {A, {{B, INT64_MIN}, {C, 1}}}, {B, {{A, 3}, {D, INT64_MIN}}}, {C, {{B, INT64_MIN}, {A, INT64_MIN}}}}) {
        // The same holdings with negatives raised to 0 serve as the reference; both plans must
        // agree in shortfall and rows.
        std::map<int, int64_t> none = held;
        for (auto& [tid, count] : none) count = std::max<int64_t>(count, 0);
        for (const int64_t need : {int64_t(5), INT64_MAX}) {
            EXPECT_EQ(plan(target, need, held).shortfall, plan(target, need, none).shortfall) << target << " " << need;
            EXPECT_EQ(plan(target, need, held).rows, plan(target, need, none).rows) << target << " " << need;
        }
    }
    // Three A make one B, so INT64_MAX of A covers a quarter of the type's range but not all of
    // it. Going down, one B makes two A, where the product would overflow unless it is capped.
    const struct {
        int target, material;
        int64_t need;
        bool covered;
    } plenty[] = {{B, A, 5, true},          {B, A, INT64_MAX / 4, true}, {B, A, INT64_MAX, false},
                  {D, A, 5, true},          {A, B, INT64_MAX, true},     {A, D, INT64_MAX, true},
                  {C, D, INT64_MAX / 2, true}};
    for (const auto& each : plenty) {
        SCOPED_TRACE(&each - plenty);
        const CanpuPlan result = plan(each.target, each.need, {{each.material, INT64_MAX}});
        EXPECT_EQ(bool(result), each.covered);
        if (!result) {
            // A refused plan must still report a shortfall between 1 and the need; a wrapped
            // product would fall outside that range.
            EXPECT_GT(result.shortfall, 0);
            EXPECT_LE(result.shortfall, each.need);
            continue;
        }
        EXPECT_GE(result.finalCounts.at(each.target), each.need);
        for (const CanpuConversion& row : result.rows) EXPECT_GE(row.materialCount, 0);
    }
}

TEST_F(RecruitItems, NoPlanSpendsWhatIsNotThere) {
    Random random;
    for (int round = 0; round < 3000; ++round) {
        const int target = A + random.between(0, 3), need = random.between(1, 12);
        std::map<int, int64_t> counts = {{A, random.between(0, 900)},
                                         {B, random.between(0, 150)},
                                         {C, random.between(0, 25)},
                                         {D, random.between(0, 1)}};
        const CanpuPlan result = plan(target, need, counts);
        if (!result) continue;
        // The planner ignores stock of the target, so the replay starts it from zero as well.
        counts[target] = 0;
        for (const CanpuConversion& row : result.rows) {
            counts[row.target] += row.targetCount;
            ASSERT_GE(row.materialCount, 0) << round;
            // The subtraction happens inside the assertion. Rows are replayed in order, so a row
            // may spend what earlier rows made but nothing that comes later.
            ASSERT_GE(counts[row.material] -= row.materialCount, 0) << round;
        }
        ASSERT_EQ(counts, result.finalCounts) << round;
        ASSERT_GE(counts[target], need) << round;
    }
}

}  // namespace
