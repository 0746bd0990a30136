/*
 * Opens the shared dialogs, tips, waits and reward boxes as the game does, works them through the
 * simulated player, and checks what is shown and which callbacks ran. The callbacks made by note()
 * and choice() append words to one log, so a single comparison covers their order, their number
 * and the absence of others. Tests that loop over cases clear the log first. Many waits are chosen
 * to fall just before or after a moment at which a dialog changes.
 */
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "data/LocalDB.h"
#include "engine/widget/TextField.h"
#include "support/GameTest.h"
#include "types/GlobalEvent.h"
#include "ui/activity/ActivityCom.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/ComShadeUI.h"
#include "ui/common/ComTipUI.h"
#include "ui/common/GetGoodsView.h"
#include "ui/common/LoadSpineWait.h"
#include "ui/common/LoadUnzipFile.h"
#include "ui/common/ModalDialog.h"
#include "ui/common/MsgTipUI.h"
#include "ui/common/display.h"
#include "ui/common/layouts.h"
#include "util/view_util.h"

namespace {

class Dialogs : public GameTest {
protected:
    Dialogs() { Game.addLayer(createLayoutNode("ui/common/mainScenery"), -1); }

    Task note(const std::string& what) {
        // The word is captured by value, because the callback runs long after the argument is
        // gone.
        return {this, [this, what] { log += what + " "; }};
    }
    ModalDialogParams::Choice choice(const std::string& what) {
        // A plus after the word means that the box was ticked when the button was pressed.
        return {this, [this, what](bool ticked) { log += what + (ticked ? "+ " : " "); }};
    }
    static AttrList goods(int count) {
        const AttrList kinds{{E_CURRENCY_ATTR::GOLD, 50}, {E_BASE_ATTR::DH_EXP, 1200}, AttrTriple::item(10032, 5)};
        AttrList list;
        // Takes the three kinds in turn, so 5 gives gold, experience, item, gold, experience, and
        // 0 gives an empty list.
        for (int index = 0; index < count; ++index) list.push_back(kinds[index % kinds.size()]);
        return list;
    }

    std::string log;
};

TEST_F(Dialogs, ATickedBoxIsRecordedByTheMainButtonOrByAllWhenAsked) {
    // The tick reaches both callbacks, but btn1 stores it only with recordAll, while btn2 stores
    // it anyway. The closing callback runs before the button's own, so gone comes first.
    const struct {
        const char* button;
        bool recordAll;
        const char *heard, *stored;
    } cases[] = {
        {"btn1", false, "gone no+ ", ""}, {"btn1", true, "gone no+ ", "true"}, {"btn2", false, "gone yes+ ", "true"}};
    int round = 0;
    for (const auto& expected : cases) {
        // A new key each round keeps a stored answer from passing for the next case's.
        const std::string key = "question" + std::to_string(++round);
        log.clear();
        Game.tinyCom->showModalDialog({.content = "是否花费<font color='#c0392b'>200</font>仙玉刷新商店？",
                                       .confirm = "刷新后无法恢复",
                                       .str2 = "刷新",
                                       .bRecordall = expected.recordAll,
                                       .callback1 = choice("no"),
                                       .callback2 = choice("yes"),
                                       .destroycallBack = note("gone")},
                                      true, key);
        // The touch at the left edge must leave the dialog open, or there would be no box to tick.
        player.tapAt({10, display::cy()}).tap("cb").shot("dialog-confirm").tap(expected.button);
        EXPECT_EQ(log, expected.heard);
        EXPECT_EQ(Game.localDB->getStringForKey(key), expected.stored);
    }
}

TEST_F(Dialogs, ALoneButtonIsCentredAndADialogWithoutButtonsClosesOnAnyTouch) {
    Game.tinyCom->showModalDialog({.content = "仙玉不足", .callback2 = choice("yes")});
    EXPECT_NEAR(player.wait(0.1).centerOf("btn2").x, display::cx(), 0.5);
    EXPECT_FALSE(player.finds("btn1") || player.finds("cb"));
    // A touch on the mask is no answer: callback2 must not run, as the empty log shows at the end.
    player.tap("panMask");
    Game.tinyCom->showModalDialog({.content = "仙玉不足"});
    player.wait(0.1).tapAt({10, display::cy()});
    EXPECT_FALSE(player.sees("仙玉不足"));
    EXPECT_EQ(log, "");
}

TEST_F(Dialogs, TheTipBoxShowsTheButtonsThatItHasUseFor) {
    showConfirmTip("", note("quit"));
    EXPECT_TRUE(player.wait(0.1).shot("dialog-tip").sees("确定退出？"));
    // A tap outside does not close this one, so the cancel button is still there to press, and
    // quit is not logged.
    player.tapOutside().tapText("取消");
    showConfirmTip({.sTip = "网络被断开", .fCallBack1 = note("retry")});
    EXPECT_NEAR(player.wait(0.1).centerOf("btn1").x, display::cx(), 0.5);
    EXPECT_FALSE(player.finds("btn2"));
    player.tapText("确定");
    // blankClose makes an outside tap close the box, and delay closes it after a second, between
    // the checks at 0.9 and 1.1. Neither counts as pressing a button, so blank and late stay out
    // of the log.
    showComTip({.fCallBack2 = note("blank"), .blankClose = true});
    player.wait(0.1).tapOutside();
    showComTip({.fCallBack2 = note("late"), .delay = 1});
    EXPECT_TRUE(player.wait(0.9).finds("labTip"));
    EXPECT_FALSE(player.wait(0.2).finds("labTip"));
    EXPECT_EQ(log, "retry ");
}

/// Whichever button carries it, 确定 stands right of 取消 in every dialog, and runs the confirming action.
TEST_F(Dialogs, ConfirmingStandsRightOfCancellingInEveryDialog) {
    // Which button confirms differs: btn1 in showConfirmTip, btn2 in the other two. The table
    // names both so that the same checks on text, place and action fit each dialog.
    const struct {
        std::function<void()> open;
        const char *confirming, *cancelling;
    } cases[] = {
        {[&] { showConfirmTip("是否删除此邮件？", note("ok")); }, "btn1", "btn2"},
        {[&] { showComTip({.sTip = "是否确定删除？", .fCallBack1 = note("no"), .fCallBack2 = note("ok")}); }, "btn2",
         "btn1"},
        {[&] {
             Game.tinyCom->showModalDialog(
                 {.content = "是否确定删除？", .callback1 = choice("no"), .callback2 = choice("ok")});
         },
         "btn2", "btn1"},
    };
    for (const auto& dialog : cases) {
        SCOPED_TRACE(dialog.confirming);
        log.clear();
        dialog.open();
        player.wait(0.1);
        EXPECT_EQ(player.textOf(dialog.confirming), "确定");
        EXPECT_EQ(player.textOf(dialog.cancelling), "取消");
        EXPECT_LT(player.centerOf(dialog.cancelling).x, player.centerOf(dialog.confirming).x);
        player.tap(dialog.confirming);
        EXPECT_EQ(log, "ok ");
    }
    showConfirmTip("是否删除此邮件？", note("ok"));
    player.wait(0.1).shot("dialog-tip-confirm-right");
}

TEST_F(Dialogs, AnInvitationIsCheckedAndThenRestsForAWhile) {
    common_util::openComInputUI();
    // The empty field is refused first. Then 39 letters and one emoji fit, while the second emoji
    // is not taken, so the text still ends in [007]. The two refusals leave exactly two toasts.
    player.tap("btnSend").type("tf", std::string(39, 'a')).tap("btnEmoji").shot("input-emoji").tap("emoji7");
    EXPECT_TRUE(player.node<TextField>("tf").getString().ends_with("a[007]"));
    player.tap("btnEmoji").tap("emoji8").tap("btnSend");
    EXPECT_TRUE(player.node<TextField>("tf").getString().ends_with("[007]"));
    EXPECT_EQ(toasts(), (std::vector{stringCfgCom.content("common_content_can_not_be_nil"),
                                     stringCfgCom.content("common_chat_limit")}));

    player.type("tf", "青云盟招人").tap("btnSend");
    const int64_t sentAt = Game.localDB->getIntForKey("lastLeagueInviteTime");
    common_util::openComInputUI();
    EXPECT_TRUE(player.wait(3).sees("青云盟招人"));
    // The second attempt closes the input but only tells how long to wait. The stored time must
    // stay as it was, or each try would lengthen the rest.
    EXPECT_FALSE(player.tap("btnSend").finds("btnSend"));
    EXPECT_TRUE(toasts().back().ends_with("秒后才能再次发布招募"));
    EXPECT_EQ(Game.localDB->getIntForKey("lastLeagueInviteTime"), sentAt);
}

TEST_F(Dialogs, TheHelpTextGrowsWithItsLinesAndClosesOnATap) {
    common_util::openComContentUI(
        {"1.每日#G5点#重置挑战次数，未用完的次数不会保留到第二天，请及时使用\n\n"
         "2.排名奖励通过邮件发放，邮件会保留七天，过期之后将无法再领取其中的附件"});
    // Five lines of 34, the blank one between the paragraphs included, and 80 around them make
    // 250.
    EXPECT_NEAR(player.wait(0.1).shot("help-text").node("bg").getContentHeight(), 5 * 34 + 80, 4);
    EXPECT_FALSE(player.tapAt(display::center()).finds("ComContentUI"));
}

TEST_F(Dialogs, ANewSingleTipReplacesTheOldOneSilently) {
    MsgTipUI::showMsg("旧的", 2, note("old closing"), note("old closed"));
    player.wait(0.5);
    MsgTipUI::showMsg("修为已满，请先突破境界，再来此处继续闭关修炼", {}, note("closing"), note("closed"));
    EXPECT_FALSE(player.wait(0.4).shot("tip-single").sees("旧的"));
    // By now the old tip's 2 seconds would be long over, so its callbacks are shown to be dropped
    // and not merely late.
    player.wait(3);
    EXPECT_EQ(log, "closing closed ");
}

TEST_F(Dialogs, WaitsAndTheErrorViewShowAndGo) {
    Game.tinyCom->openLoadingView();
    EXPECT_TRUE(player.wait(0.3).shot("wait-network").sees("正在连接"));
    Game.tinyCom->closeLoadingView();
    UIer& download = Game.tinyCom->openLoadSpineView();
    EXPECT_TRUE(player.wait(0.3).sees("正在下载"));
    // 72 degrees in 0.3 seconds is 240 a second; the tolerance of 10 allows for about a
    // twenty-fourth of a second.
    EXPECT_NEAR(player.node("pan_ani").getRotation(), 72, 10);
    download.onClose();
    UIer& unpacking = Game.tinyCom->openLoadUnzipFile();
    EXPECT_TRUE(player.wait(0.1).sees("正在解压"));
    unpacking.onClose();
    Game.tinyCom->openErrorView("MailBox: no widget \"lv\"");
    // Opened after the error view, the shade must still not keep a tap from its close button.
    auto& shade = openView<ComShadeUI>();
    EXPECT_FALSE(player.wait(0.1).shot("error-view").tap("btnClose").sees("MailBox"));
    shade.onCloseClicked();
}

TEST_F(Dialogs, CloudsOpenWhenThePlaceIsReadyOrAfterFiveSeconds) {
    for (const bool ready : {true, false}) {
        log.clear();
        // The second callback is asked whether the new place is ready. If it keeps saying no, the
        // clouds open anyway.
        Game.tinyCom->transSceneWithCloud(note("switch"), {this, [ready] { return ready; }}, note("done"));
        player.waitUntil([&] { return !log.empty(); }).shot("clouds").wait(3);
        // Three seconds after the switch only the ready case is done; four more take the other one
        // past its limit of five.
        EXPECT_EQ(log, ready ? "switch done " : "switch ");
        EXPECT_FALSE(player.wait(4).finds("CCTranSceneView"));
        EXPECT_EQ(log, "switch done ");
    }
}

TEST_F(Dialogs, ASnapshotStandsForItsTime) {
    Game.openSnapshootUI(0.5, note("captured"), note("done"));
    player.waitUntil([&] { return !log.empty(); });
    // The half second counts from the capture: the view is there after 0.2 seconds and gone after
    // 0.7.
    EXPECT_TRUE(player.wait(0.2).finds("CCSnapShootUI"));
    EXPECT_FALSE(player.wait(0.5).finds("CCSnapShootUI"));
    EXPECT_EQ(log, "captured done ");
}

TEST_F(Dialogs, TheRewardBoxAnnouncesItsCloseOnceHoweverItIsClosed) {
    eventDispatcher().addListener(
        GlobalEvent::GET_GOODS_VIEW_CLOSE,
        {this, [this](const Event& event) { log += std::to_string(toInt(event.data.as<GetGoodsClosed>().source)); }});
    Game.tinyCom->openGetGoodsView(goods(3), E_SOURCE(7));
    player.wait(1.5).shot("reward-box").tap("btn");
    Game.tinyCom->openGetGoodsView(goods(23), E_SOURCE(8), "首次通关", "明日可再次领取");
    EXPECT_EQ(player.wait(4.5).shot("reward-box-full").node("panContent").getContentHeight(), 650);
    player.tapOutside();
    Game.tinyCom->openGetGoodsView({}, E_SOURCE(9));
    // An empty reward list still leaves the content 300 high.
    EXPECT_EQ(player.wait(0.5).node("panContent").getContentHeight(), 300);
    EXPECT_FALSE(player.back().finds("ComAwardContent"));
    EXPECT_EQ(log, "789");
}

TEST_F(Dialogs, AnAwardFrameIgnoresEarlyTaps) {
    Game.tinyCom->openComAwardContent(
        {.closeOnClickAnywhere = true, .delayNSecToClose = 0.5, .fCloseCallBack = note("closed")}, make<Node>());
    // The first tap falls within the half second and is ignored; the next one comes after it and
    // closes the frame, once.
    EXPECT_TRUE(player.tapOutside().finds("ComAwardContent"));
    player.tapOutside();
    EXPECT_EQ(log, "closed ");
}

TEST_F(Dialogs, TheSettlementGrowsUpToThreeAndAHalfRows) {
    Game.tinyCom->openDupJieSuan({}, "", note("empty"));
    EXPECT_TRUE(player.wait(0.1).finds("panTips"));
    // Measured without goods, as the base for the full panel. That has 2.5 more rows of 140, 350
    // units, which with the one row already allowed for makes three and a half.
    const double height = player.node("panbg").getContentHeight();
    player.tap("btnClose");
    Game.tinyCom->openDupJieSuan(goods(13), "共击退妖兽 12 只", note("full"));
    EXPECT_EQ(player.wait(3).shot("settlement").node("panbg").getContentHeight(), height + 2.5 * 140);
    player.tap("btnClose");
    EXPECT_EQ(log, "empty full ");
}

TEST_F(Dialogs, ABoxIsClaimedOnlyThroughItsEnabledButton) {
    Game.tinyCom->openBoxView(
        {.lst = goods(3), .bEnabled = false, .txtTips = "活跃度达到100可领取", .callback = note("early")});
    // The disabled button is touched by its place on the screen. Neither that nor closing the box
    // from outside may run the callback.
    player.wait(0.1).tapAt(player.centerOf("btnGet")).tapOutside();
    Game.tinyCom->openBoxView({.lst = goods(3), .txtTips = "活跃度达到100可领取", .callback = note("claimed")});
    EXPECT_FALSE(player.wait(0.1).shot("box-preview").tap("btnGet").finds("OpenBoxView"));
    EXPECT_EQ(log, "claimed ");
}

TEST_F(Dialogs, ANewFunctionStaysForAMoment) {
    Game.gameSystemCom->openNewFuncTips(2);
    // The first outside tap leaves the notice standing and the second one removes it.
    EXPECT_TRUE(player.tapOutside(0.7).shot("function-open").sees("角色"));
    EXPECT_FALSE(player.tapOutside().sees("角色"));
}

TEST_F(Dialogs, AttributeLinesAreStaggeredAndThePowerBannerRestarts) {
    constexpr auto kFight = E_ROLE_ATTR_TYPE::FIGHT;
    Game.tinyCom->playCustomAttrTip({{kFight, 1, 10}, {kFight, 2, 0}, {kFight, 3, -5}, {.sContent = "羁绊激活"}});
    Game.tinyCom->playCustomPowerUp(E_CUSTOM_POWER_UP_TYPE::ATTENDANT, 1000, 1200);
    // The lines appear one after another: +10 shows at 0.3 seconds and -5 only by 0.7. The banner
    // shows the difference, 1200 - 1000 = 200.
    EXPECT_TRUE(player.wait(0.3).sees("+10") && player.sees("+200") && !player.sees("-5"));
    EXPECT_TRUE(player.wait(0.4).shot("power-up").textOf("labSubTips").ends_with("-5"));
    EXPECT_TRUE(player.sees("羁绊激活"));
    // Starting the banner again replaces +200 with -200 and gives it its full time: it still shows
    // 1.4 seconds later and is gone after 2.
    Game.tinyCom->playCustomPowerUp(E_CUSTOM_POWER_UP_TYPE::TALISMAN, 1200, 1000);
    EXPECT_FALSE(player.wait(1.4).finds("CCAttrTipsAnimUI"));
    EXPECT_TRUE(player.sees("-200") && !player.sees("+200"));
    EXPECT_FALSE(player.wait(0.6).finds("CCPowerUpAnimUI"));
}

TEST_F(Dialogs, TheAwardPreviewMarksThePlayersBand) {
    // Rank 5 falls in the band of ranks 4 to 5 and rank 1 has a band to itself. Rank 0 is in none,
    // so no row is marked.
    for (const auto& [rank, band] : {std::pair{5, "第4-5名"}, {1, "第1名"}, {0, ""}}) {
        Game.actCom->openRankComAwardPreView(rank, 10);
        const std::vector<Node*> marks = player.wait(0.2).shot("award-preview").matches("ImgSelf");
        ASSERT_EQ(marks.size(), rank ? 1u : 0u);
        // The mark and the rank text are children of the same row, so the mark's parent leads to
        // the band's name.
        if (rank) EXPECT_EQ(visibleText(marks[0]->getParent()->at("labRank")), band);
        player.tap("btnClose");
    }
}

}  // namespace
