/*
 * Covers the settings view, the stored shop lists and the card that introduces a character. The
 * settings test needs a logged-in player and a server, so it runs as a Journey; the other two open
 * their views directly on the plain fixture.
 */
#include "config/BaseAttendantConfig.h"
#include "data/ChannelInfo.h"
#include "data/LoginCom.h"
#include "engine/core/Findings.h"
#include "engine/widget/CheckBox.h"
#include "protocol/setting.h"
#include "support/Journey.h"
#include "types/ViewType.h"
#include "ui/common/UIManager.h"
#include "ui/common/WebViewUI.h"
#include "ui/roleShow/RoleShow.h"
#include "ui/setting/SettingCom.h"

using testing::Contains;

namespace {

TEST_F(Journey, TheSettingsMuteForGoodAndSwitchTheAccount) {
    Game.settingCom->openSettingUI();
    player.tap("cbBGM").shot("settings").tap("btnCopy").tap("btnTalkGM").tapOutside();
    EXPECT_FALSE(player.finds("cbBGM"));
    EXPECT_THAT(toasts(), Contains("绑定ID复制成功（--)"));
    EXPECT_EQ(server.received(cmd::CustomerServiceUrl).at(0), Value::list({"1区 青云问道"}));

    // Muting has to be read back from storage after this. The sound effects' own box must still be
    // ticked, since just the music was turned off.
    restart();
    // Set after the restart and before the view opens, because the view leaves out btnTalkGM while
    // this is 0.
    g_channelInfo().package_verify = 0;
    Game.settingCom->openSettingUI();
    player.wait(0.5);
    EXPECT_EQ(SettingCom::getBGMStatus(), G_OFF);
    EXPECT_TRUE(player.finds("labBgmOff") && player.node<CheckBox>("cbAudio").isSelected());
    EXPECT_FALSE(player.finds("btnTalkGM"));

    player.tap("btnChange").type("pan1/tf", "novice").tap("panel/btn").tap("btnLogin");
    waitForMainScene();
    EXPECT_TRUE(server.player("novice").isOnline());
    EXPECT_FALSE(server.player("demo").isOnline());
}

TEST_F(GameTest, RandomShopListsAreKeptApartAndTheDesktopHasNoWebView) {
    struct Goods {
        int id;
    };
    // The ids are joined without a separator, so 12, 3 and 45 become "12345". They are filed under
    // list 1, and list 0 stays empty.
    Game.settingCom->setRandomShopIdList<Goods>({{12}, {3}, {45}}, 1);
    EXPECT_EQ(Game.settingCom->getRandomShowIdList(1), "12345");
    EXPECT_EQ(Game.settingCom->getRandomShowIdList(0), "");

    openView<WebViewUI>("http://127.0.0.1/");
    EXPECT_FALSE(Game.uiManager->getLayer<WebViewUI>());
    EXPECT_THAT(toasts(), Contains("该功能仅支持手机平台"));
}

TEST_F(GameTest, TheCharacterCardFinishesItsStepExactlyOnce) {
    BaseAttendantConfig.substitute(
        R"({"id": 2105, "name": "青荷仙子", "pinyin": "qing he xian zi", "spine_ani": 2105})");
    int finished = 0;
    RoleShow::Step step{
        2105, "瑶池畔一株青荷，听道千年化作人形。性子最是好奇，一柄团扇能唤来满天风雨。", {this, [&] { ++finished; }}};
    openView<RoleShow>(nullptr, step);
    // The first tap leaves the card open with its step unfinished; the second one closes it and
    // reports the step.
    player.wait(0.1).tapOutside().shot("role-show");
    EXPECT_TRUE(player.sees("xian") && Game.uiManager->isStorying());
    EXPECT_EQ(finished, 0);
    player.tapOutside();
    EXPECT_EQ(finished, 1);

    // An attendant that no table knows leaves only the description.
    const ExpectedFindings unknown("unresolved table row", {"BaseAttendantConfig 1"});
    // Here the card is removed from outside without a tap. The step must still be reported, which
    // makes the count 2, and the storying state must end, or the game would go on as if a story
    // were running.
    step.role_1_res = 1;
    openView<RoleShow>(nullptr, step).removeFromParent();
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(unknown.allNoted());
    EXPECT_FALSE(Game.uiManager->isStorying());
}

}  // namespace
