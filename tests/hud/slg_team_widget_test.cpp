#include <gmock/gmock.h>

#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/widget/Text.h"
#include "support/GameTest.h"
#include "ui/hud/SlgTeamWidget.h"

namespace {

/// The HUD's troop list on its own layout, for a player whose first troop alone is open.
class TeamList : public GameTest {
protected:
    Ref<Node> hud = layoutLoader().load("ui/hud/HudView");
    Node& panel = hud->at("panSlgTeam");
    SlgTeamWidget& list = SlgTeamWidget::decorate(panel, hud->at("panTeamIcon"));

    TeamList() { director().getRunningScene()->addChild(hud); }
    Node* row(int team) const { return panel.find("panTeamList/team" + std::to_string(team)); }
};

TEST_F(TeamList, TheFirstTeamShowsAboveTheLockedDefenceRowAndNothingElse) {
    list.updateTeamInfo();
    for (const int team : {2, 3, 4}) EXPECT_FALSE(row(team)->isVisible()) << team;
    ASSERT_TRUE(row(1)->isVisible());
    ASSERT_TRUE(row(5)->isVisible());
    EXPECT_GT(row(1)->getPositionY(), row(5)->getPositionY());
    EXPECT_EQ(row(5)->getPositionY(), 0);
    EXPECT_DOUBLE_EQ(panel.at("imgSlgTeamBg").getContentHeight(), 163);

    const Text& locked = row(5)->at<Text>("imgbg2/txtTime");
    EXPECT_EQ(locked.getString(), SlgTeamWidget::kLocked);
    EXPECT_TRUE(row(5)->at("imgLock").isVisible());
    EXPECT_FALSE(row(5)->at("imgDeploy").isVisible());
    // Without a record the first team reads as idle, in green, and has no line-up yet.
    const Text& idle = row(1)->at<Text>("imgbg2/txtTime");
    EXPECT_EQ(idle.getString(), "空闲");
    EXPECT_NE(idle.getTextColor(), locked.getTextColor());
    EXPECT_TRUE(row(1)->at("imgDeploy").isVisible());
    EXPECT_FALSE(row(1)->at("imgLock").isVisible());
    EXPECT_NEAR(row(1)->at("imgbg2").getContentWidth(), idle.getContentWidth() + SlgTeamWidget::kPlatePadding, 2);

    // The one-second refresh leaves the locked row alone.
    player.wait(1.5);
    EXPECT_EQ(locked.getString(), SlgTeamWidget::kLocked);
}

}  // namespace
