/*
 * Draws the two arena pages from what the stores hold and redraws the parts concerned when a
 * notification arrives. The constructor loads the layout, hooks up buttons and notifications and
 * draws once; onEnter then asks for new data. m_cur_state picks the page, and whether BowDB holds
 * a match decides between the button to match and those to fight or change the opponent.
 * m_is_start_match spans the wait from asking for an opponent to drawing one, and ends early when
 * the request is refused. m_matchType is remembered on the device and sent with the match request.
 */
#include "ui/bow/BowUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "config/VipOrCave.h"
#include "data/AttrCom.h"
#include "data/GameSystemCom.h"
#include "data/LocalDB.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/deploy.h"
#include "protocol/player.h"
#include "protocol/shop.h"
#include "types/ShopType.h"
#include "types/SystemFuncType.h"
#include "types/ViewType.h"
#include "ui/bow/BowCom.h"
#include "ui/bow/BowDB.h"
#include "ui/common/Actor.h"
#include "ui/common/CheckBoxBinding.h"
#include "ui/common/ComTipUI.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/radioUtil/RadioDecorator.h"
#include "ui/common/text_ext.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/deployParams.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/shop/ShopCom.h"
#include "ui/shop/ShopDB.h"
#include "util/common_util.h"

namespace {

/// The season fights recover up to this many.
constexpr int64_t kFightsCap = 10;
// The shop goods that buyTimes opens the buying view for.
constexpr int kBuyFightsGoods = 999;
constexpr int kDoubleParam = Perk::kDoubleMatch;
constexpr int kDoubleVip = 2;
constexpr int kMonsterFigure = 6001;
constexpr double kFigureShowDelay = 0.001;
// These values are written to the device and sent with the match request, so renumbering them
// would misread choices already stored.
constexpr int kSingle = 0, kDouble = 1;

}  // namespace

BowUI::BowUI(BowCom* ctrler, std::optional<int> state) : UIer(ctrler), m_cur_state(state.value_or(COMBAT)) {
    m_matchType = int(Game.localDB->getIntForKey(matchTypeKey(), kSingle));
    // A double match remembered from before its levels were asked is not sent: the server would refuse every one.
    if (!Game.playerDB->getSysCondtionState(kDoubleParam).met) m_matchType = kSingle;
    m_is_start_match = false;
    loadLayout("ui/bow/bowUI");
    RadioDecorator::decorate(at("panTabs"),
                             {.callback = {this, [this](CheckBox& tab) { onChangeState(tab.getTag()); }}});
    at("panDouble").setVisible(false);

    onClick("panTimes/btnAdd", [this] { buyTimes(); });
    onClick("btnMatch", [this] { onMatch(); });
    onClick("btnFight", [this] { onFight(); });
    onClick("btnChange", [this] { onChangeEnemy(); });
    onClick("btnRank", [] { Game.bowCom->openBowRankUI(); });
    onClick("btnFigure", [] { Game.playerCom->openRoleChangeFigureUI(); });
    onClick("btnShop", [] { Game.shopCom->openShopUI(E_SHOP_TYPE::BOW); });
    onClick("btnRecord", [] { Game.bowCom->openBowRecordUI(int(BowRecordKind::SEASON)); });
    onClick("btnDefense", [] {
        Game.deployCom->openCCDeployUI(std::make_shared<deployParams>(deployParams{.battle_type = E_BATTLE_TYPE::BOW}));
    });
    onClick("btnClaim", [this] { onClaim(); });
    CheckBoxBinding::of(at<CheckBox>("checkDouble")).onEvent({this, [this](CheckBox&, bool) { onDoubleTapped(); }});

    onNotify({cmd::BowData}, [this] { initPanCombat(); });
    onNotify({cmd::ShopData}, [this] { updateViewState(); });
    // The opponent's card, the buttons and the double box depend on whether a match is held, so
    // the three are redrawn together.
    onNotify({cmd::BowMatch}, [this] {
        updateMatch();
        updateViewState();
        updateDoubleCheckState();
    });
    onNotify({cmd::UpdatePlayerAttr}, [this] {
        // While an opponent is awaited, attribute changes leave the fights and the section as
        // drawn; onSecondEvent still redraws the fights.
        if (m_is_start_match) return;
        initTime();
        initGrade();
    });
    onNotify({cmd::ExteriorWear}, [this] { initFigure(); });
    // initPanDailyBonus ends in updateViewState, so the claim button and its red mark follow the
    // new rank data even while the combat page is open.
    onNotify({cmd::BowRank}, [this] {
        initGrade();
        initPanDailyBonus();
    });
    onNotify({"updateBowDefLose"}, [this] { updateBowReordRed(); });
    onNotify({cmd::DeployQueue}, [this] { updateBowDefenseRed(); });

    init();
    checkBowDefLose();
    updateBowReordRed();
    updateBowDefenseRed();
}

// The uid is part of the key, so that players sharing a device keep separate choices; without a
// uid the key ends in 0.
std::string BowUI::matchTypeKey() {
    return formatText("bow_match_type%s", Game.playerDB->getPlayerUid().value_or(0));
}

// Integer division rounds down: 7 wins and 5 losses give 700 / 12, shown as 58%. The test for no
// fights also keeps the division from having a zero divisor.
std::string BowUI::rateText(int64_t wins, int64_t losts) {
    const int64_t fights = wins + losts;
    return formatText("%2d%%", fights <= 0 ? 0 : wins * 100 / fights);
}

// DEPLOY and BOW_SHOP fill neither page, and updateViewState then hides both panels.
void BowUI::init() {
    if (m_cur_state == COMBAT) initPanCombat();
    if (m_cur_state == DAILY_BONUS) initPanDailyBonus();
    updateViewState();
}

void BowUI::onEnter() {
    UIer::onEnter();
    scheduleUpdate(1);
    RadioDecorator::decorate(at("panTabs")).setRadioSelected(Value(m_cur_state));
    // Coming back ends a wait still open from before, which would otherwise go on holding back the
    // attribute redraws.
    m_is_start_match = false;
    Game.bowCom->reqToGetBowData();
    Game.bowCom->reqToGetBowRank();
}

void BowUI::onSecondEvent(double) {
    initTime();
}

// The tab's tag arrives here as the state, so the tags in the layout must equal the State values.
// The page is filled anew at each change, which picks up whatever changed in the stores meanwhile.
void BowUI::onChangeState(int state) {
    m_cur_state = state;
    init();
}

// The record view opens by itself, without a tap, if BowDB reports a lost defence once the records
// have been answered. It is called from the constructor, so this happens once for each time the
// view is built.
void BowUI::checkBowDefLose() {
    Game.bowCom->reqBowRecord({this, [] {
                                   if (Game.bowDB->bowDefLoseRed())
                                       Game.bowCom->openBowRecordUI(int(BowRecordKind::SEASON));
                               }});
}

void BowUI::updateBowReordRed() {
    at("btnRecord/imgRed").setVisible(Game.bowDB->bowDefLoseRed());
}

void BowUI::updateBowDefenseRed() {
    at("btnDefense/imgRed").setVisible(Game.bowDB->checkDeployTotalRed(E_SYSTEM_TYPE::BOW));
}

// ---- The combat page

void BowUI::initPanCombat() {
    initSeasonTitle();
    initSeasonTime();
    initGrade();
    initDetail();
    initTime();
    initDoubleChallenge();
    updateMatch();
    initFigure();
}

void BowUI::initSeasonTitle() {
    const BowSeasonData season = Game.bowDB->getBowSeasonData(Game.bowDB->getBowData().id);
    // The dash is added just when there is a description to follow it; otherwise the name stands
    // alone.
    at<Text>("panSeason/labTitle").setString(season.desc.empty() ? season.name : season.name + " - " + season.desc);
}

void BowUI::initSeasonTime() {
    const BowData& data = Game.bowDB->getBowData();
    // A stamp of 0 or less is replaced by the device's current time, so a season without dates
    // shows today at both ends.
    const auto when = [](int64_t stamp) {
        return TimeEx::timestampToDate(stamp > 0 ? double(stamp) : TimeEx::getDeviceTime());
    };
    at<Text>("panSeason/labTime").setString(when(data.start_time) + " - " + when(data.end_time));
}

void BowUI::initGrade() {
    BowDB& store = *Game.bowDB;
    const int section = store.getCurGrade();
    const BowSectionData data = store.getSectionData(section);
    const int64_t score = store.getBowScore();
    const int64_t next = store.getNextGradeNeedScore(section);
    Node& grade = at("panGrade");
    grade.at<ImageView>("imgGrade").loadTexture(data.section_icon);
    Text& name = grade.at<Text>("labGrade");
    name.setString(data.section_name);
    changeColor(name, store.getGradeNameColor(section), ColorScheme::C2);
    // A score of 30 towards 120 fills 25 percent. A needed score of 0 or less fills the bar
    // instead of dividing by it, and the clamp holds a score beyond the goal at 100.
    grade.at<LoadingBar>("barScore")
        .setPercent(next <= 0 ? 100 : std::clamp(100.0 * double(score) / double(next), 0.0, 100.0));
    // The section number is compared with the count of sections, which relies on their being
    // numbered from 1 without gaps: of six, number 6 is the top and has no next score to show.
    const bool top = section >= int(BowSectionConfig.getIds().size());
    grade.at<Text>("labScore")
        .setString(top ? stringCfgCom.contentfmt("bow_tips_13", score) : formatText("%s/%s", score, next));
    // The own card shows the section too.
    Text& own = at<Text>("panOwn/labGrade");
    own.setString(data.section_name);
    changeColor(own, store.getGradeNameColor(section), ColorScheme::C2);
}

void BowUI::initDetail() {
    const BowData& data = Game.bowDB->getBowData();
    at<Text>("panGrade/labCounts").setString(formatText("总场次：%s", data.all_combat_times));
    at<Text>("panGrade/labWins").setString(formatText("胜场：%s", data.win_combat_times));
    Node& own = at("panOwn");
    own.at<Text>("labPower").setString(formatText("战力：%s", data.power));
    Text& name = own.at<Text>("labName");
    name.setString(Game.playerDB->getPlayerName());
    changeColor(name, Game.playerDB->getDHNameColor());
    // rateText wants losses, while the data holds all fights and wins: 20 fights with 13 wins pass
    // 13 and 7, which reads 65%.
    own.at<Text>("labRate").setString("胜率：" +
                                      rateText(data.win_combat_times, data.all_combat_times - data.win_combat_times));
}

void BowUI::initTime() {
    const int64_t left = Game.playerDB->getBowLeftTimes();
    // Seconds until the next fight recovers. Once that moment has passed the difference is
    // negative and counts as 0; fractions are dropped, so 75.8 counts as 75.
    const double until = double(Game.playerDB->getBowLeftTimesRecoverTime()) - TimeEx::getCurTimeStamp();
    const std::string countdown = TimeEx::Get24FormatStr(until > 0 ? std::floor(until) : 0);
    at<Text>("panTimes/labRecover")
        .setString(left < kFightsCap ? stringCfgCom.contentfmt("bow_tips_5", countdown) : "");
    at("panTimes/btnAdd").setVisible(left < kFightsCap);
    // The 10 is written into the text, so it has to change together with kFightsCap. The number
    // before it may be higher, as nothing here limits it.
    at<Text>("panTimes/labTimes").setString(formatText("%s/10", left));
}

void BowUI::initDoubleChallenge() {
    const SysConditionState condition = Game.playerDB->getSysCondtionState(kDoubleParam);
    const bool held = Game.bowDB->getMatchData().has_value();
    at("panDouble").setVisible((Game.playerDB->getVip() >= kDoubleVip || condition.met) && !held);
    Text& text = at<Text>("panDouble/labCondition");
    text.setVisible(!condition.met);
    text.setString(condition.text);
    updateDoubleCheckState();
}

// The box mirrors m_matchType, which is what gets sent. It is locked while a match is held, so the
// kind cannot change between finding an opponent and fighting, and also while the condition for
// double matches is unmet.
void BowUI::updateDoubleCheckState() {
    CheckBox& box = at<CheckBox>("checkDouble");
    box.setSelected(m_matchType == kDouble);
    const bool held = Game.bowDB->getMatchData().has_value();
    box.setEnabled(!held && Game.playerDB->getSysCondtionState(kDoubleParam).met);
}

void BowUI::onDoubleTapped() {
    CheckBox& box = at<CheckBox>("checkDouble");
    // The tap has already flipped the box, so it is cleared first. Turning double off then needs
    // nothing more on screen, and turning it on leaves the box empty until the player confirms.
    box.setSelected(false);
    if (m_matchType == kDouble) {
        m_matchType = kSingle;
        Game.localDB->setIntForKey(matchTypeKey(), kSingle);
        return;
    }
    // Box, member and stored value are set together, so that the screen, the next request and the
    // next opening of the view agree. The dialog's second button and its direct callback both end
    // here; the first button changes nothing.
    auto confirm = [this] {
        at<CheckBox>("checkDouble").setSelected(true);
        m_matchType = kDouble;
        Game.localDB->setIntForKey(matchTypeKey(), kDouble);
    };
    Game.bowCom->tryShowModalDialog({.content = stringCfgCom.content("bow_double_desc"),
                                     .callback1 = {this, [](bool) {}},
                                     .callback2 = {this, [confirm](bool) { confirm(); }},
                                     .directCallback = {this, confirm}},
                                    Value("bow_double_challenge"));
}

void BowUI::updateViewState() {
    at("panCombat").setVisible(m_cur_state == COMBAT);
    at("panDaily").setVisible(m_cur_state == DAILY_BONUS);

    // Three states share one button: claimed swaps it for the claimed image, claimable adds the
    // red marks, and not claimable leaves it plain, so that a tap can explain why through onClaim.
    const int award = Game.bowDB->getLastRankAwardState();
    at("btnClaim").setVisible(award != int(BowAwardState::CLAIMED));
    at("imgClaimed").setVisible(award == int(BowAwardState::CLAIMED));
    at("btnClaim/imgRed").setVisible(award == int(BowAwardState::CLAIMABLE));
    at("tab3/imgRed").setVisible(award == int(BowAwardState::CLAIMABLE));

    const std::optional<BowMatchData>& match = Game.bowDB->getMatchData();
    at("btnMatch").setVisible(!match);
    at("btnFight").setVisible(match.has_value());
    at("btnChange").setVisible(match.has_value());
    at("panDouble").setVisible(!match);
    if (!match) return;
    Button& change = at<Button>("btnChange");
    // onChangeEnemy asks the same mayChangeOpponent, so the greyed button and the action follow
    // one rule.
    const bool changeable = mayChangeOpponent(true, match->is_monster == 1);
    change.setEnabled(changeable);
    change.setBright(changeable);
    Node& cost = change.at("panCost");
    cost.setVisible(changeable);
    const ShopItemData* goods = Game.shopDB->getShopItemDataById(kChangeOpponentGoods);
    // Goods missing from the shop data, or goods without a price, give no price, and the cost is
    // then hidden. The handler for ShopData runs this method again, so the cost appears once the
    // goods are known.
    const std::optional<AttrTriple> price =
        goods && !goods->discount_price.empty() ? std::optional(goods->discount_price.front()) : std::nullopt;
    if (!price) return cost.setVisible(false);
    // A price of 0 hides the currency icon and shows the word for free; a price of 50 shows the
    // icon and 50.
    const bool free = price->num == 0;
    cost.at("imgCost").setVisible(!free);
    if (!free) cost.at<ImageView>("imgCost").loadTexture(Game.attrCom->getAttrData(*price).icon);
    cost.at<Text>("labCost").setString(free ? stringCfgCom.content("common_free") : std::to_string(price->num));
}

// ---- The cards

void BowUI::updateMatch() {
    initEnemyFigure();
}

void BowUI::initEnemyFigure() {
    Node& card = at("panEnemy");
    // The old figure goes before the match is looked at, so a card without a match, or with an
    // opponent who has no figure, is left empty.
    card.at("panFig").removeAllChildren();
    const std::optional<BowMatchData>& match = Game.bowDB->getMatchData();
    for (const char* label : {"labName", "labPower", "labGrade", "labRate"})
        card.at(label).setVisible(match.has_value());
    card.at("labHint").setVisible(!match);
    if (!match) return;
    // The wait begun by onMatch or buyChange ends here, once there is an opponent to draw. Their
    // callbacks clear the flag just on refusal, since a successful reply does not itself draw the
    // match.
    m_is_start_match = false;
    Text& name = card.at<Text>("labName");
    Text& grade = card.at<Text>("labGrade");
    // A monster has no section or win rate to show, so those labels are blanked; they may still
    // hold the text of the opponent before.
    if (match->is_monster == 1) {
        card.at<Text>("labPower").setString("战力：???");
        name.setString(stringCfgCom.content("bow_tips_7"));
        grade.setString("");
        card.at<Text>("labRate").setString("");
        Actor& figure = card.at("panFig").emplace<Actor>(Game.playerDB->getFigureSpine(kMonsterFigure, match->skin_id),
                                                         ActorParams{.ani = "idle", .scale = SpineScale::other});
        placeFigure(card.at("panFig"), figure);
        return;
    }
    card.at<Text>("labPower").setString(formatText("战力：%s", match->force));
    name.setString(match->nick);
    changeColor(name, Game.playerDB->getDHNameColor(match->dh), ColorScheme::C2);
    const int section = Game.bowDB->getGrade(match->score);
    grade.setString(Game.bowDB->getSectionData(section).section_name);
    changeColor(grade, Game.bowDB->getGradeNameColor(section), ColorScheme::C2);
    card.at<Text>("labRate").setString("胜率：" + rateText(match->wins, match->losts));
    if (match->dust == 0) return;
    Actor& figure = card.at("panFig").emplace<Actor>(Game.playerDB->getFigureSpine(match->dust, match->skin_id),
                                                     ActorParams{.ani = "idle", .scale = SpineScale::other});
    placeFigure(card.at("panFig"), figure);
}

void BowUI::initFigure() {
    const int worn = Game.playerDB->getCurFigureId();
    // The figure is kept while the same one is worn, because initPanCombat calls this at each
    // BowData and a rebuild would restart its idle animation. ownFigure_ points into
    // panOwn/panFig, so clearing that panel elsewhere would leave it dangling.
    if (ownFigure_ && worn == ownFigureId_) return;
    ownFigureId_ = worn;
    Node& area = at("panOwn/panFig");
    area.removeAllChildren();
    Actor& figure =
        area.emplace<Actor>(Game.playerDB->getFigureSpine(), ActorParams{.ani = "idle", .scale = SpineScale::other});
    ownFigure_ = &figure;
    placeFigure(area, figure);
}

void BowUI::placeFigure(Node& area, Actor& figure) {
    // The waist stands at the bottom centre of the card's window, which shows the upper body.
    figure.setVisible(false);
    // A provisional place; the figure stays hidden until the delayed step below has worked out the
    // final one, so that it is not seen jumping.
    figure.setPosition({area.getContentSize().width / 2, 0});
    // The card may have a new figure by then: the old one takes its placing with it.
    doSthDelay(Task{&figure,
                    [&figure] {
                        const Node* area = figure.getParent();
                        if (!area) return;
                        // The figure is moved by its scaled bone position, which puts the bone on
                        // the middle of the bottom edge. In a window 300 wide, with the bone at
                        // (0, 180) and a scale of 0.5, the figure goes to (150, -90). A figure
                        // without a skeleton stays at (150, 0).
                        Vec2 place{area->getContentSize().width / 2, 0};
                        if (const Node* skeleton = figure.getDisplayNode();
                            skeleton && dynamic_cast<const SkeletonNode*>(skeleton))
                            place = place - figure.getSkeleton().getBonePosition("half_body") * skeleton->getScaleX();
                        figure.setPosition(place);
                        figure.setVisible(true);
                    }},
               kFigureShowDelay);
}

// ---- Actions

bool BowUI::enoughFights() const {
    // A double match needs two fights: with one left, a single match may start and a double one
    // may not.
    return Game.playerDB->getBowLeftTimes() >= (m_matchType == kDouble ? 2 : 1);
}

void BowUI::buyTimes() {
    // The buying view hands over price, count and what is left of the limit; the text wants left
    // and limit first, hence the changed order.
    Game.shopCom->openBuyModelView(kBuyFightsGoods, 1,
                                   [](const std::string& price, int64_t count, int, int64_t left, int64_t limit) {
                                       return stringCfgCom.contentfmt("bow_tips_6", left, limit, price, count);
                                   });
}

void BowUI::onMatch() {
    if (!enoughFights()) return buyTimes();
    if (!Game.gameSystemCom->checkSystemOpenAndTips(E_SYSTEM_TYPE::BOW)) return;
    if (!enoughFights()) return Game.tipMsg(stringCfgCom.content("common_not_enough_times"));
    // Set before the request goes out, so that attribute changes arriving ahead of the answer
    // already find it.
    m_is_start_match = true;
    Game.bowCom->reqToMatch(m_matchType, {this, [this](int code) {
                                              // A refused match leaves nothing to wait for.
                                              if (code != 0) m_is_start_match = false;
                                          }});
}

void BowUI::onChangeEnemy() {
    const std::optional<BowMatchData>& match = Game.bowDB->getMatchData();
    // The match is tested before it is read, since there may be none; without one,
    // mayChangeOpponent gets false for both.
    if (!mayChangeOpponent(match.has_value(), match && match->is_monster == 1)) return;
    const ShopItemData* goods = Game.shopDB->getShopItemDataById(kChangeOpponentGoods);
    if (!goods || goods->discount_price.empty()) return Game.tipMsg(stringCfgCom.content("common_sys_not_opend"));
    // The price is copied out of the goods, because the callbacks below run after the player has
    // answered, when the pointer into the shop data may no longer hold.
    const AttrTriple price = goods->discount_price.front();
    if (price.num == 0) return buyChange();
    // A change that costs something is confirmed first and checked against what the player holds
    // after that; a free one skips both steps.
    showConfirmTip(stringCfgCom.contentfmt("deploy_tips_5", price.num),
                   {this, [this, price] {
                        Game.checkEnoughAndTips({price}, {this, [this] { buyChange(); }});
                    }});
}

void BowUI::buyChange() {
    // Buying the goods is what asks for another opponent, so the same wait begins here as in
    // onMatch.
    m_is_start_match = true;
    Game.shopCom->reqToBuyShopItem(kChangeOpponentGoods, 1, {this, [this](const ShopBuyReply& reply) {
                                                         if (reply.code != 0) m_is_start_match = false;
                                                     }});
}

void BowUI::onFight() {
    Game.deployCom->openBattleFightDelayDeploy(
        std::make_shared<deployParams>(deployParams{.battle_type = E_BATTLE_TYPE::BOW_ATK}));
}

// ---- The daily-bonus page

void BowUI::initPanDailyBonus() {
    auto& list = at<ListView>("lvDaily");
    list.removeAllItems();
    const std::vector<int>& ids = BowSectionConfig.getIds();
    const int current = Game.bowDB->getCurGrade();
    // Goes through the ids backwards, so that ids 1, 2, 3 give rows 3, 2, 1. The list was emptied
    // above, as this runs again with each BowRank notification and each visit to the page.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        const BowSectionData data = Game.bowDB->getSectionData(*id);
        Widget& row = list.pushBackDefaultItem();
        row.at<ImageView>("imgIcon").loadTexture(data.section_icon);
        Text& name = row.at<Text>("labName");
        name.setString(data.section_name);
        changeColor(name, Game.bowDB->getGradeNameColor(*id), ColorScheme::C2);
        row.at<Text>("labScore").setString(formatText("%s分", data.score));
        row.at<Text>("labDesc").setString(data.award_des);
        row.at("imgSel").setVisible(*id == current);
    }
    updateViewState();
}

void BowUI::onClaim() {
    // Just the claimable state leads to a request, and that after a confirmation; the other two
    // answer with a tip.
    switch (BowAwardState(Game.bowDB->getLastRankAwardState())) {
        case BowAwardState::CLAIMED: return Game.tipMsg(stringCfgCom.content("common_got"));
        case BowAwardState::NOT_CLAIMABLE: return Game.tipMsg(stringCfgCom.content("bow_tips_8"));
        case BowAwardState::CLAIMABLE:
            showConfirmTip(stringCfgCom.content("bow_tips_9"), {this, [] { Game.bowCom->reqToGetBowAward(); }});
    }
}
