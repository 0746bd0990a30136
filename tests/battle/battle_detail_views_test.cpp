/*
 * Opens two battle popups straight from the test and reads them back through the player's eyes.
 * The first test checks where the buff panel stands for each side, what it says about the buff and
 * that a tap on it closes it. The second follows a newcomer's card from its opening, through a tap
 * that comes too early, to the tap that closes it and calls back.
 */
#include "config/BaseAttendantConfig.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "support/GameTest.h"
#include "types/BattleType.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/battle/CCBatAttDesc.h"
#include "ui/battle/buffDescUI.h"
#include "ui/common/Actor.h"
#include "ui/common/uiext.h"

namespace {

struct BattleDetailViews : GameTest {};

TEST_F(BattleDetailViews, ABuffsPanelStandsBySideAndDescribesTheBuff) {
    // The enemy's panel moves by the whole extra height, the own one by half of it the other way:
    // with 100 to spare they stand at 1000 and 250.
    const double extra = getAdaptSpaceSize().height;
    EXPECT_DOUBLE_EQ(buffDescUI::panelYFor(EBatSide::ENEMY), 900 + extra);
    EXPECT_DOUBLE_EQ(buffDescUI::panelYFor(EBatSide::ME), 300 - extra / 2);

    buffDescUI::open(13, EBatSide::ENEMY);
    player.wait(0.3).shot("battle-buff-desc");
    EXPECT_TRUE(player.sees("减伤护盾"));
    EXPECT_TRUE(player.sees("吸收一定数值的伤害"));
    EXPECT_FALSE(player.finds("imgBg"));
    EXPECT_EQ(player.node<ImageView>("imgTool").getTexturePath(), "battle/bufficon/113.png");
    EXPECT_DOUBLE_EQ(player.node("panItem").getPositionY(), 900 + extra);
    player.tap("panItem");
    EXPECT_FALSE(player.sees("减伤护盾"));
}

TEST_F(BattleDetailViews, ANewcomerCanBeDismissedAfterTwoSecondsAndFliesToItsPlace) {
    AttendantData newcomer = AttendantDB::getAttendantInitDataByTid(5504, 1, 1, 13);
    // With no skin set on the data, the figure has to fall back on the configured default skin,
    // which the file check below relies on.
    newcomer.skin_id = 0;
    int closed = 0;
    CCBatAttDesc::open(newcomer, 3, {100, 190}, {this, [&closed] { ++closed; }});
    step();
    player.shot("battle-newcomer");
    EXPECT_TRUE(player.sees(BaseAttendantConfig.at(5504).name));
    EXPECT_TRUE(player.sees("枪出如龙，一击重创敌人"));
    const Actor* figure = dynamic_cast<const Actor*>(player.node("anim").getChildren().front().get());
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getFile(), AttendantDB::getAttendantSpineAni(BaseAttendantConfig.at(5504).default_skin));

    // Stops just short of two seconds, where a tap must not count; the further 0.2 seconds carry
    // the next tap past the limit.
    player.wait(1.9 - 2 * kFrame).tap("panMask", 0);
    EXPECT_EQ(closed, 0);
    player.wait(0.2).tap("panMask", 0);
    EXPECT_EQ(closed, 1);
    // The callback has run while the mask is still there, because the card flies off first. The
    // count is read again afterwards to show that the end of the flight doesn't call back a second
    // time.
    EXPECT_TRUE(player.finds("panMask"));
    player.wait(0.6);
    EXPECT_FALSE(player.finds("panMask"));
    EXPECT_EQ(closed, 1);
}

}  // namespace
