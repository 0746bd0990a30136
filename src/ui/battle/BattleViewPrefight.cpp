#include "Game.h"
#include "engine/core/Findings.h"
#include "config/DungeonConfig.h"
#include "config/StringTable.h"
#include "types/Palette.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "engine/widget/Widget.h"
#include "types/BattleUtil.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleDeployData.h"
#include "ui/battle/BattleView.h"
#include "ui/bow/BowCom.h"
#include "ui/common/UIManager.h"
#include "ui/common/decorator.h"
#include "ui/dailyDungeon/DailyDungeonCom.h"
#include "data/GameCom.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/ghostDup/GhostDupCom.h"
#include "ui/lingshan/LingShanCom.h"
#include "ui/monsterIIDup/MonsterIIDupCom.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/perform/PerformMgr.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/tool/ToolDB.h"
#include "util/common_util.h"
#include "ui/common/text_ext.h"

// The ready panel of a fight that the player starts: both powers, the opponent and line-up buttons, the skip
// choice with its tokens, and Fight, which saves the line-up and sends the challenge of the fight's kind.

namespace {

constexpr double kPowerGap = 3;
constexpr double kSkipDescGap = 1;
constexpr double kSkipGroupMargin = 50;
constexpr double kFightLockTime = 2;


}  // namespace

void BattleView::initReadyPanel() {
    Node& ready = widget("Panel_ready");
    BattleDB& model = *Game.battleDB;
    ready.at<Widget>("imgBottomBG/btnBattle").changeEnabled(true);
    onClick(ready.at("Panel_enemy/btnDetail"), &BattleView::onClickEnemyDetail);
    onClick(ready.at("Panel_me/btnDeploy"), &BattleView::onClickDeploy);
    onClick(ready.at("imgBottomBG/btnBattle"), &BattleView::onClickFight);
    onClick(ready.at("btnQuit"), &BattleView::onQuit);
    ready.at<CheckBox>("imgBottomBG/panVipSkip/vipSkip").addEventListener(
        {this, [this](CheckBox&, bool selected) { onSkipCheck(selected); }});
    Node& enemy = ready.at("Panel_enemy");
    enemy.at<TextBMFont>("panPower/labPower").setString(common_util::checkMillion(double(model.getBBatInfo().force), true));
    layOutPower(enemy);
    updateBtnDeployRed();
    ready.at("Panel_enemy/btnDetail").setVisible(model.getSceneId() != BatSceneID::DFT);
    initSkipView();
    updateVipDonfugSkip();
}

void BattleView::layOutPower(Node& side) {
    Node& caption = side.at("labPowerDes");
    Node& power = side.at("panPower");
    power.refreshLayout();
    const double captionWidth = caption.getContentWidth();
    const double powerWidth = power.getContentWidth();
    const double left = side.getContentWidth() / 2 - (captionWidth + kPowerGap + powerWidth) / 2;
    caption.setPositionX(left + captionWidth / 2);
    power.setPositionX(left + captionWidth + kPowerGap + powerWidth / 2);
}

void BattleView::initSkipView() {
    widget("Panel_ready").at("imgBottomBG/cbSkip").hide();
}

void BattleView::updatePlayerDeploy(bool hidden) {
    BattleDB& model = *Game.battleDB;
    const rec_bat_side& own = model.getABatInfo();
    Node& power = widget("Panel_ready").at("Panel_me");
    power.at<TextBMFont>("panPower/labPower").setString(common_util::checkMillion(double(own.force), true));
    layOutPower(power);
    auto& name = sideWidget(EBatSide::ME, "_name").as<Text>();
    name.setString(own.attend_name);
    if (own.dh > 0) name.setColor(Game.playerDB->getDHNameColor(own.dh));
    setAtkSpeed(EBatSide::ME, own.priority);
    clearCards(EBatSide::ME);
    int index = 1;
    for (const BatAttendantData& card : model.getAtdList(EBatSide::ME)) {
        if (index > 5) break;
        Node& slot = sideWidget(EBatSide::ME, formatText("_head_%s", index));
        genCardAttItem(slot, index, EBatSide::ME, &card, hidden);
        cardsOf(EBatSide::ME).push_back({&slot, card.atd_tid(), 0});
        ++index;
    }
    initPlayerTalisman(EBatSide::ME);
}

void BattleView::updateVipDonfugSkip() {
    notYetBuilt("BattleView::updateVipDonfugSkip");
}

void BattleView::layOutSkipGroup() {
    Node& group = widget("Panel_ready").at("imgBottomBG/panVipSkip");
    Node& desc = group.at("panSkipDesc");
    double width = 0;
    for (const Ref<Node>& child : desc.getChildren()) {
        if (child->isVisible()) width += child->getContentWidth() + kSkipDescGap;
    }
    desc.setContentWidth(width);
    Node& box = group.at("vipSkip");
    group.setContentWidth(box.getContentWidth() + width + kSkipGroupMargin);
    const double left = (group.getContentWidth() - box.getContentWidth() - width) / 2;
    box.setPosition(left + box.getContentWidth() / 2, group.getContentHeight() / 2);
    desc.setPosition(left + box.getContentWidth() + width / 2, group.getContentHeight() / 2);
    desc.refreshLayout();
}

void BattleView::toastUnlocked(const std::string& text) {
    Game.pfmMgr->setMsgLock(false);
    Game.tipMsg(text);
    Game.pfmMgr->setMsgLock(true);
}

void BattleView::onSkipCheck(bool /*ticked*/) {
    notYetBuilt("BattleView::onSkipCheck");
}

void BattleView::onClickEnemyDetail() {
    notYetBuilt("BattleView::onClickEnemyDetail");
}

void BattleView::onClickDeploy() {
    notYetBuilt("BattleView::onClickDeploy");
}

void BattleView::updateBtnDeployRed() {
    widget("Panel_ready").at("Panel_me/btnDeploy/imgRed").hide();
    notYetBuilt("BattleView::updateBtnDeployRed");
}

void BattleView::onClickFight() {
    notYetBuilt("BattleView::onClickFight");
}

void BattleView::saveAndChallenge(bool /*skip*/) {
    notYetBuilt("BattleView::saveAndChallenge");
}

void BattleView::lockFightButtons() {
    Node& ready = widget("Panel_ready");
    auto& fight = ready.at<Widget>("imgBottomBG/btnBattle");
    auto& quit = ready.at<Widget>("btnQuit");
    fight.changeEnabled(false);
    quit.changeEnabled(false);
    ready.doSthDelay({&ready, [&fight, &quit] {
                          fight.changeEnabled(true);
                          quit.changeEnabled(true);
                      }},
                     kFightLockTime);
}
