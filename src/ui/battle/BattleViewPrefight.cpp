/*
 * Runs the ready panel from the deploy data in the battle model: its parameters say which fight is
 * meant, and its rules object holds the line-up and the skip choice. Handlers return without
 * effect while the data, the parameters or the rules are absent. An edited line-up goes into the
 * model's report first and is then drawn from there by updatePlayerDeploy. A press on Fight passes
 * the checks and questions of onClickFight, then saveAndChallenge sends the requests and locks the
 * buttons for a while.
 */
#include "Game.h"
#include "config/DungeonConfig.h"
#include "config/FightSkip.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "engine/widget/Widget.h"
#include "types/BattleUtil.h"
#include "types/Palette.h"
#include "ui/battle/BattleBaseDataDelegate.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleDeployData.h"
#include "ui/battle/BattleView.h"
#include "ui/bow/BowCom.h"
#include "ui/common/UIManager.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/dailyDungeon/DailyDungeonCom.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/delegateDeploy.h"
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

// The ready panel of a fight that the player starts: both powers, the opponent and line-up buttons, the skip
// choice with its tokens, and Fight, which saves the line-up and sends the challenge of the fight's kind.

namespace {

constexpr double kPowerGap = 3;
constexpr double kSkipDescGap = 1;
constexpr double kSkipGroupMargin = 50;
constexpr double kFightLockTime = 2;
constexpr double kRelockDelay = 1;

}  // namespace

// Fills the enemy's half and wires the buttons; the player's own power and cards come from
// updatePlayerDeploy. The enemy's number is set before layOutPower, which measures it.
void BattleView::initReadyPanel() {
    Node& ready = widget("Panel_ready");
    BattleDB& model = *Game.battleDB;
    ready.at<Widget>("imgBottomBG/btnBattle").changeEnabled(true);
    onClick(ready.at("Panel_enemy/btnDetail"), &BattleView::onClickEnemyDetail);
    onClick(ready.at("Panel_me/btnDeploy"), &BattleView::onClickDeploy);
    onClick(ready.at("imgBottomBG/btnBattle"), &BattleView::onClickFight);
    onClick(ready.at("btnQuit"), &BattleView::onQuit);
    ready.at<CheckBox>("imgBottomBG/panVipSkip/vipSkip").addEventListener({this, [this](CheckBox&, bool selected) {
                                                                               onSkipCheck(selected);
                                                                           }});
    Node& enemy = ready.at("Panel_enemy");
    enemy.at<TextBMFont>("panPower/labPower")
        .setString(common_util::checkMillion(double(model.getBBatInfo().force), true));
    layOutPower(enemy);
    updateBtnDeployRed();
    ready.at("Panel_enemy/btnDetail").setVisible(model.getSceneId() != BatSceneID::DFT);
    initSkipView();
    updateVipDonfugSkip();
}

// Centres caption and number as one block in the side's panel, placing both by their middles. With
// a side 200 wide, a caption of 60 and a number of 40, left is 100 - 103 / 2 = 48.5, the caption
// stands at 78.5 and the number at 131.5, which leaves 48.5 free at either end.
void BattleView::layOutPower(Node& side) {
    Node& caption = side.at("labPowerDes");
    Node& power = side.at("panPower");
    // The number's text has just changed, so the panel is laid out again before its width is read.
    power.refreshLayout();
    const double captionWidth = caption.getContentWidth();
    const double powerWidth = power.getContentWidth();
    const double left = side.getContentWidth() / 2 - (captionWidth + kPowerGap + powerWidth) / 2;
    caption.setPositionX(left + captionWidth / 2);
    power.setPositionX(left + captionWidth + kPowerGap + powerWidth / 2);
}

// Only the cbSkip box is hidden; the skip choice that the player sees is panVipSkip, filled by
// updateVipDonfugSkip.
void BattleView::initSkipView() {
    widget("Panel_ready").at("imgBottomBG/cbSkip").hide();
}

// Redraws the player's half from the model, so a changed line-up must be in the report before this
// is called. The old cards are cleared first, because the loop below appends to the card list and
// would otherwise leave entries of the former line-up in it.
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
        // The own side's slots are used from _head_1 to _head_5; further attendants in the list
        // are not drawn.
        if (index > 5) break;
        Node& slot = sideWidget(EBatSide::ME, formatText("_head_%s", index));
        genCardAttItem(slot, index, EBatSide::ME, &card, hidden);
        // The playback finds the card by the attendant's template id, so the skill id stays 0.
        cardsOf(EBatSide::ME).push_back({&slot, card.atd_tid(), 0});
        ++index;
    }
    initPlayerTalisman(EBatSide::ME);
}

// Brings the skip box, the token count and the group's visibility in line with the rules. The
// layout comes last, since the count's text changes the width that it adds up.
void BattleView::updateVipDonfugSkip() {
    const std::shared_ptr<BattleDeployData>& data = Game.battleDB->getDeployData();
    if (!data || !data->deployParams || !data->deployDelegate) return;
    const DeploySkipAnswer answer = data->deployDelegate->isVipOrDonfuSkip();
    // The stored wish counts only while the skip is allowed. With true stored and the skip
    // refused, the box shows unticked, but the stored value is not overwritten, so the tick
    // returns on a later update that finds the skip allowed.
    vipSkip_ = data->deployDelegate->getVipSkip() && answer.allowed;
    Node& group = widget("Panel_ready").at("imgBottomBG/panVipSkip");
    group.setVisible(answer.shown);
    group.at<CheckBox>("vipSkip").setSelected(vipSkip_);
    Node& desc = group.at("panSkipDesc");
    const int64_t held = Game.toolDB->getToolNum(kSkipItem);
    auto& count = desc.at<Text>("labNum");
    count.setString(std::to_string(held));
    decorator::initTinyIconAndTips(desc.at("imgIcon"), AttrTriple::item(kSkipItem, 1));
    // With no token held the count turns red; otherwise it takes the colour of the needed number
    // beside it.
    count.setColor(held <= 0 ? palette::RED : desc.at<Text>("labNeed").getColor());
    layOutSkipGroup();
}

// Sizes the description to its visible children, then centres box and description together in the
// group. Children of 30, 20 and 50 give 103, as each adds a gap of 1. With a box of 40 the group
// becomes 40 + 103 + 50 = 193 and left is 25, so the box stands at 45 and the description at
// 116.5.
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
    // The children are arranged again only now, when the description has its new width.
    desc.refreshLayout();
}

// Lifts the message lock just for this tip. The lock is set afterwards whatever it was before, so
// this suits only places where messages are meant to be locked.
void BattleView::toastUnlocked(const std::string& text) {
    Game.pfmMgr->setMsgLock(false);
    Game.tipMsg(text);
    Game.pfmMgr->setMsgLock(true);
}

// Unticking is accepted without a question, while ticking needs the rules' consent. An accepted
// change goes to both vipSkip_, which onClickFight reads, and the rules, from which
// updateVipDonfugSkip restores it.
void BattleView::onSkipCheck(bool ticked) {
    const std::shared_ptr<BattleDeployData>& data = Game.battleDB->getDeployData();
    if (!data || !data->deployParams || !data->deployDelegate) return;
    delegateDeploy& rules = *data->deployDelegate;
    if (!ticked) {
        vipSkip_ = false;
        rules.setVipSkip(false);
        return;
    }
    const DeploySkipAnswer answer = rules.isVipOrDonfuSkip();
    if (!answer.allowed) {
        toastUnlocked(answer.condition);
        auto& box = widget("Panel_ready").at<CheckBox>("imgBottomBG/panVipSkip/vipSkip");
        // The box has already taken the tick when this listener runs, so it is cleared through a
        // delayed task of its own rather than from within its event. Neither vipSkip_ nor the
        // rules have changed on this path.
        box.doSthDelay({&box, [&box] { box.setSelected(false); }}, 0);
        return;
    }
    vipSkip_ = true;
    rules.setVipSkip(true);
}

void BattleView::onClickEnemyDetail() {
    const std::shared_ptr<BattleDeployData>& data = Game.battleDB->getDeployData();
    if (!data || !data->deployParams || !data->deployDelegate) return;
    Game.deployCom->openSpyUI(data->deployParams);
}

// Opens the line-up editor on this fight's parameters. Both callbacks are set before the editor
// opens, since it gets them through those parameters.
void BattleView::onClickDeploy() {
    const std::shared_ptr<BattleDeployData>& data = Game.battleDB->getDeployData();
    if (!data || !data->deployParams || !data->deployDelegate) return;
    const DeployParamsRef params = data->deployParams;
    // The parameters own this callback, so it holds them weakly.
    params->funcDeployCallBack = {
        this, [this, weak = std::weak_ptr(params)](const AttendantList&, const std::vector<TalismanData>&,
                                                   delegateDeploy& rules) {
            const DeployParamsRef params = weak.lock();
            if (!params) return;
            BattleDB& model = *Game.battleDB;
            BattleBaseDataDelegate builder(params);
            // The report is copied, given the new own side and set back whole; the redraw follows
            // setReport because it reads the model.
            BattleReport record = model.getReport();
            record.deployData = model.getDeployData();
            // The editor's rules object is the one the line-up service keeps; the record takes it from there.
            std::shared_ptr<delegateDeploy> kept = Game.deployCom->getDeployDelegete();
            if (!kept || kept.get() != &rules) kept = std::make_shared<delegateDeploy>(rules);
            model.setReport(builder.updateSelfData(record, kept));
            updatePlayerDeploy(false);
        }};
    // When the editor goes, the red mark is worked out again, as the line-up may have changed, and
    // the message lock lifted below is set again after kRelockDelay.
    params->funcDestroyCallback = {this, [this] {
                                       updateBtnDeployRed();
                                       doSthDelay([] { Game.pfmMgr->setMsgLock(true); }, kRelockDelay);
                                   }};
    Game.pfmMgr->setMsgLock(false);
    Game.deployCom->openCCDeployUI(params);
}

// Only targets inside the ready panel are passed by, and only in quick-start mode; the guide's id
// plays no part.
bool BattleView::checkViewGuideCanSkip(Node& target, int /*guideId*/) {
    return quickStartMode_ && target.isDescendantOf(widget("Panel_ready"));
}

Node* BattleView::seekGuideWidget(std::string_view path) {
    Node* found = UIer::seekGuideWidget(path);
    Node& guidePanels = widget("Panel_guide");
    // The null is limited to the guide panel and what lies in it. A hidden widget elsewhere is
    // still returned as the base class found it.
    if (found && (found == &guidePanels || found->isDescendantOf(guidePanels)) && !found->canSeen()) return nullptr;
    return found;
}

// The mark is hidden before the data is checked, so an early return cannot leave an old one
// showing. Any one of the three checks is enough to light it.
void BattleView::updateBtnDeployRed() {
    Node& red = widget("Panel_ready").at("Panel_me/btnDeploy/imgRed");
    red.hide();
    const std::shared_ptr<BattleDeployData>& data = Game.battleDB->getDeployData();
    if (!data || !data->deployParams || !data->deployDelegate) return;
    const delegateDeploy& rules = *data->deployDelegate;
    red.setVisible(rules.checkDeployAttendantRed() || rules.checkDeployTalismanRed() || rules.checkAssisRed());
}

// Asks in a fixed order: a filled first position, enough tokens for a chosen skip, then at most
// one dialog, about the cost of help or about gaps. Each refusal returns before anything is sent.
void BattleView::onClickFight() {
    const std::shared_ptr<BattleDeployData>& data = Game.battleDB->getDeployData();
    if (!data || !data->deployParams || !data->deployDelegate) return;
    const delegateDeploy& rules = *data->deployDelegate;
    const std::vector<int>& positions = rules.getDeployAttendantList();
    // Only the first position is required. A list of 0, 12, 15 is refused although two attendants
    // stand in it, while 12, 0, 0 passes.
    if (positions.empty() || positions.front() == 0) return toastUnlocked(stringCfgCom.content("deploy_tips_4"));
    const bool skip = vipSkip_;
    if (skip && !Game.checkEnoughAndTips(skipCost())) return;
    // The skip choice is taken by value at the press, so a later change of the box while a dialog
    // is open does not alter this fight.
    const Task go = {this, [this, skip] { saveAndChallenge(skip); }};
    // Lent attendants lead to the cost question and return, so such a line-up is not asked about
    // gaps as well. The cost sums the help amounts of the dungeon row found: 3 and 2 show 5, and
    // without a row it shows 0.
    if (!rules.getHelpDeployList().empty()) {
        int64_t cost = 0;
        if (const DungeonRow* beaten = DungeonConfig.find(Game.dungeonCom->getDB().getBeatId())) {
            for (const AttrTriple& help : beaten->bat_help) cost += help.num;
        }
        Game.deployCom->tryShowModalDialog({.content = stringCfgCom.contentfmt("deploy_tips_10", cost),
                                            .callback2 = {this, [go](bool) { go(); }},
                                            .directCallback = go},
                                           "help_cost");
        return;
    }
    // Unlike the red mark on the line-up button, this leaves out checkAssisRed, so a mark lit by
    // that check alone raises no question here.
    const bool hasGap = rules.checkDeployAttendantRed() || rules.checkDeployTalismanRed();
    if (data->deployParams->show_has_empty_tips && hasGap) {
        Game.tinyCom->showModalDialog({.content = stringCfgCom.content("deploy_tips_7"),
                                       .callback1 = {this, [](bool) {}},
                                       .callback2 = {this, [go](bool) { go(); }}});
        return;
    }
    go();
}

// Checks the deploy data again, because a dialog may have stood between the press and this call.
// The shared pointer is copied here, so the data outlives a change of the model's report during
// the requests.
void BattleView::saveAndChallenge(bool skip) {
    const std::shared_ptr<BattleDeployData> data = Game.battleDB->getDeployData();
    if (!data || !data->deployParams || !data->deployDelegate) return;
    const DeployParamsRef params = data->deployParams;
    const delegateDeploy& rules = *data->deployDelegate;
    // The lists of own and lent attendants are copies, and the tasks below capture by value what
    // they need, because they can run after this method has returned.
    const std::vector<int> mine = rules.getMyDeployList();
    const std::vector<int64_t>& talismans = rules.getDeployTalismanList();
    const std::vector<DeployHelpEntry> lent = rules.getHelpDeployList();
    std::vector<DungeonHelper> helpers;
    for (const DeployHelpEntry& entry : lent) helpers.push_back({entry.att_id, entry.player_id, entry.pos});
    const int deployType = rules.getDeployType();
    // The challenge follows only a line-up that the server accepted.
    const auto saveThen = [&](Task challenge) {
        Game.deployCom->reqToDeployTroops(deployType, mine, talismans, challenge);
    };
    switch (rules.getBattleType()) {
        case E_BATTLE_TYPE::NORMAL_DUP:
            // The dungeon id goes on as the optional it is; the other kinds replace an absent id
            // by 0, and the daily dungeon takes 1 for an absent difficulty.
            saveThen({this, [params, helpers, skip] { Game.dungeonCom->reqChallenge(params->dup_id, helpers, skip); }});
            break;
        case E_BATTLE_TYPE::DAILY_DUP:
            saveThen({this, [params, lent, skip] {
                          Game.ddCom->c2sChallenge(params->dup_id.value_or(0), params->hard_idx.value_or(1), skip,
                                                   lent);
                      }});
            break;
        case E_BATTLE_TYPE::MONSTER_II_DUP:
            saveThen({this, [params, lent, skip] {
                          Game.monsterIIDupCom->reqToMonsterIIDupBattle(params->monster_dup_id.value_or(0), lent, skip);
                      }});
            break;
        case E_BATTLE_TYPE::LING_SHAN: saveThen({this, [skip] { Game.lingshanCom->reqBattle(skip); }}); break;
        case E_BATTLE_TYPE::BOW_ATK: saveThen({this, [] { Game.bowCom->reqToBowBattle(); }}); break;
        case E_BATTLE_TYPE::BOW_SS_ATK:
            saveThen({this, [params] {
                          Game.bowCom->reqToGoBowSsBattle(params->rank.value_or(0), params->player_id.value_or(0));
                      }});
            break;
        case E_BATTLE_TYPE::SLG_TREASURE:
            saveThen({this, [] {
                          Game.uiManager->closeView("CCSlgTreasureMon");
                          Game.slgCom->reqTreasureMapEvent(1);
                      }});
            break;
        case E_BATTLE_TYPE::MYSTERY_DUP:
            saveThen({this, [params] {
                          // beginAck comes before the request that carries the callback, and both
                          // wait for the saved line-up.
                          params->beginAck();
                          Game.mysteryLogicCom->reqMysteryKillMonster(params->logicId.value_or(0), params->cb);
                      }});
            break;
        // This kind and SLG_TROOP send the line-up within their own request, so they do not go
        // through saveThen.
        case E_BATTLE_TYPE::BOW_SS_SIMULATE:
            Game.bowCom->reqToSimulateBowSsBattle(params->player_id.value_or(0), mine, talismans);
            break;
        case E_BATTLE_TYPE::GHOST_DUP:
            Game.ghostDupCom->reqToGetGhostDupBattle(skip, params->ghost_dup_id.value_or(0));
            break;
        case E_BATTLE_TYPE::SLG_TROOP:
            Game.deployCom->reqToDeploySLGTroops(params->troop_id.value_or(0), mine, talismans);
            break;
        // A kind without a case of its own saves the line-up and sends no challenge, as the task
        // is empty.
        default: saveThen({}); break;
    }
    // The lock starts as soon as the requests are out, without waiting for an answer.
    lockFightButtons();
}

// Keeps a second press from sending the challenge twice, and keeps the player from quitting
// meanwhile. Both buttons come back after kFightLockTime whatever the server answered, so a
// refused fight can be tried again.
void BattleView::lockFightButtons() {
    Node& ready = widget("Panel_ready");
    auto& fight = ready.at<Widget>("imgBottomBG/btnBattle");
    auto& quit = ready.at<Widget>("btnQuit");
    fight.changeEnabled(false);
    quit.changeEnabled(false);
    // The task belongs to the panel that holds both buttons, whose references it keeps.
    ready.doSthDelay({&ready,
                      [&fight, &quit] {
                          fight.changeEnabled(true);
                          quit.changeEnabled(true);
                      }},
                     kFightLockTime);
}
