#include "data/GameSystemCom.h"
#include "engine/widget/LoadingBar.h"
#include "support/Journey.h"
#include "ui/common/UIManager.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/powermanual/power_rating.h"

using enum E_POWER_MANUAL_GRADE;

namespace {

using PowerRatings = GameTest;
using PowerManual = Journey;

}  // namespace

TEST_F(PowerRatings, GradeByTheShareOfTheTarget) {
    struct Case {
        int64_t value, target;
        E_POWER_MANUAL_GRADE grade;
    };
    for (const auto& [value, target, grade] : {Case{0, 24, LOW}, {9, 24, LOW}, {40, 100, NORMAL}, {17, 24, NORMAL}, {18, 24, HINGH}, {99, 24, HINGH}, {0, 0, HINGH}}) {
        EXPECT_EQ((PowerRating{&PowerManualConfig.at(1), value, target}.grade()), grade) << value << "/" << target;
    }
}

TEST_F(PowerRatings, TheWeakestComesFirstAndTheClosedLast) {
    std::vector<PowerRating> ratings{{.value = 1, .target = 100, .open = false}, {.value = 2, .target = 3}, {.value = 3, .target = 0}, {.value = 4, .target = 50}};
    sortWeakestFirst(ratings);
    std::vector<int64_t> values;
    for (const PowerRating& rating : ratings) values.push_back(rating.value);
    EXPECT_THAT(values, testing::ElementsAre(4, 2, 3, 1));
}

TEST_F(PowerManual, GoJumpsAndTheResourcePageTellsWhereToObtain) {
    // Both rows lead somewhere that is sure to exist: the manual's second page.
    PowerManualConfig.substitute(R"({"id": 1, "title": "试炼", "icon": "icon/star.png", "type": 1, "funcid": [1002, 2], "range": [0.4, 0.75]})");
    player.tap("panPower");
    EXPECT_TRUE(player.textOf("row/bar").ends_with("/360"));
    player.tapBeside("试炼", "btnGo").waitFor("我要元宝").shot("power-manual-resources");

    for (const auto& [row, shown] : {std::pair{"我要元宝", "元宝"}, {"我要装备", "装备可以让御灵师实力大增"}}) {
        player.tapBeside(row, "btnGo");
        ASSERT_TRUE(Game.uiManager->isOpen("GainWayUI")) << row;
        EXPECT_THAT(player.textOf("GainWayUI"), testing::HasSubstr(shown));
        player.back();
    }
    player.tap("btnSource").waitFor("试炼").tap("btnClose");
    EXPECT_FALSE(Game.uiManager->isHasPopUi());
}

TEST_F(PowerManual, AClosedCategoryShowsItsConditionInPlaceOfARating) {
    player.tap("panPower").shot("power-manual").back();
    relogin("novice");
    Game.dungeonCom->openPowerManualView();
    player.wait(0.1).shot("power-manual-novice");
    // The rows are listed front first, so from the last.
    const std::vector<Node*> rows = player.matches("row");
    ASSERT_EQ(rows.size(), 7U);
    const Node &closed = *rows.front(), &open = *rows.back();
    EXPECT_TRUE(open.at<Widget>("btnGo").isEnabled() && open.at("imgGrade").isVisible());
    EXPECT_FALSE(closed.at<Widget>("btnGo").isEnabled() || closed.at("imgGrade").isVisible() || closed.at("bar/txt").isVisible());
    EXPECT_DOUBLE_EQ(closed.at<LoadingBar>("bar").getPercent(), 100);
    EXPECT_THAT(player.textOf("labNotOpen"), testing::HasSubstr("开启"));
}
