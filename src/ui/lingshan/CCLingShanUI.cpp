/*
 * Runs the screen of a debate run as a loop over the state held by lingshanCom: start, fight, win
 * show, treasure, next opponent, and at last the settlement. initPanel redraws everything from
 * that state and can be called at any time, while playStart and playWin animate the steps between
 * and end in initPanel. Requests go out through lingshanCom and the next step hangs on their
 * reply. locked_ holds back most buttons during a show, and opening_, treasureAsked_ and
 * awaitGoods_ carry the treasure from the tap to the closing of the goods view.
 */
#include "ui/lingshan/CCLingShanUI.h"

#include "Game.h"
#include "config/BowConfig.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/widget/Button.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "protocol/levels.h"
#include "types/ShopType.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleDeployData.h"
#include "ui/common/Actor.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/ComTipUI.h"
#include "ui/common/Spine.h"
#include "ui/common/text_ext.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/delegateDeploy.h"
#include "ui/deploy/deployParams.h"
#include "ui/lingshan/LingShanCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/shop/ShopCom.h"
#include "ui/talisman/TalismanCom.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

constexpr double kTaoistEvery = 10;
constexpr int kTaoistLines = 10;
constexpr int kTaoistRedraws = 10;
constexpr int kTreasureCalls = 99;
/// The scenery's strips, back to front, in units a second; they move every hundredth of a second.
constexpr std::array<std::pair<std::string_view, double>, 3> kStrips = {
    {{"stripBack", 56}, {"stripMid", 60}, {"stripFront", 300}}};
constexpr double kScrollEvery = 0.01;
constexpr double kPressedScale = 1.2;
constexpr double kPressedBright = 0.5;

// A count of 5 draws between 0 and 4. A count below 1 is treated as 1, so the upper bound never
// falls below the lower one.
int randomBelow(int count) {
    return int(service<Random>().between(0, std::max(1, count) - 1));
}

/// The texts under the key followed by 1, 2 ... up to `last`, ending at the first empty one.
std::vector<std::string> numberedTexts(std::string_view key, int last) {
    std::vector<std::string> texts;
    // The list ends at the first number without a text, which is no missing string.
    for (int number = 1; number <= last; ++number) {
        const std::string numbered = formatText("%s%s", key, number);
        if (!stringCfgCom.contains(numbered)) break;
        std::string text = stringCfgCom.content(numbered);
        // A text that merely repeats its own key counts as absent too. With texts under 1, 2 and 4
        // the result holds two, since the gap at 3 ends the list.
        if (text.empty() || text == numbered) break;
        texts.push_back(std::move(text));
    }
    return texts;
}

// A maximum of 0 reads as a full bar and keeps the division from running on zero. 50 of 200 gives
// 25, and a value above the maximum stays at 100.
double percentOf(int64_t left, int64_t max) {
    return max <= 0 ? 100 : std::clamp(100.0 * double(left) / double(max), 0.0, 100.0);
}

/// The HP left over the full HP, both in their short form, as every HP bar of the screen reads them.
std::string hpText(int64_t left, int64_t max) {
    return formatText("%s/%s", common_util::getShortString(double(left)), common_util::getShortString(double(max)));
}

/// The idle and opening clips of the box of a round's kind.
/// Whether the fight just ended was a debate round the player chose to skip.
bool lastFightSkipped() {
    // Without deploy data, or after a battle of another type, the answer is no, and playWin then
    // gives its full show.
    const std::shared_ptr<BattleDeployData>& data = Game.battleDB->getDeployData();
    if (!data || !data->deployParams || !data->deployDelegate) return false;
    if (data->deployParams->battle_type != E_BATTLE_TYPE::LING_SHAN) return false;
    return data->deployDelegate->isVipOrDonfuSkip().allowed && data->deployDelegate->getVipSkip();
}

/// Colours a name by the cultivation rank.
void colourByRank(Text& name, int dh) {
    changeColor(name, Game.playerDB->getDHNameColor(dh), ColorScheme::C2);
}

/// Turns the figure's skeletons, which stand at its centre, to face left when `mirrored`.
void mirror(Node& figure, bool mirrored) {
    // The absolute value makes repeated calls harmless: a skeleton scaled 0.6 becomes -0.6 when
    // mirrored and stays there on a second call, instead of flipping back.
    for (const Ref<Node>& child : figure.getChildren())
        child->setScaleX(std::abs(child->getScaleX()) * (mirrored ? -1 : 1));
}

// The first clip loops while the box waits in initPanel, the second plays once in openTreasure. A
// kind other than 2 and 3 takes the default pair.
std::pair<const char*, const char*> boxClips(int kind) {
    switch (kind) {
        case 2: return {"animation4", "animation5"};
        case 3: return {"animation", "animation1"};
        default: return {"animation2", "animation3"};
    }
}

}  // namespace

CCLingShanUI::CCLingShanUI(LingShanCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/lingshan/CCLingShanUI");
    Node& stage = at("panel/panStage");
    stage.at("own/fig").add(Spine::create("hulu", {.ani = "linshan", .isLoop = true})).fixParentCenterPos();
    stage.at("opp/fig").add(Spine::create("hulu", {.ani = "linshan", .isLoop = true})).fixParentCenterPos();
    stage.at("daoshi").add(Spine::create("league_daoshi", {.ani = "fly", .isLoop = true})).fixParentCenterPos();
    stage.add(Spine::create("lingshan_cloud", {.isLoop = true})).fixParentCenterPos();
    // Each bob is a pair of relative moves that cancel out, 15 up and 15 down in 2.4 seconds. The
    // opponent's takes 4 seconds for 10, so the two figures do not sway in step.
    stage.at("own").runAction(
        act::repeatForever(act::sequence({act::moveBy(1.2, {0, 15}), act::moveBy(1.2, {0, -15})})));
    stage.at("opp").runAction(act::repeatForever(act::sequence({act::moveBy(2, {0, 10}), act::moveBy(2, {0, -10})})));

    // The panels must stand edge to edge before the scrolling starts, because scrollStrips only
    // keeps up the spacing it finds.
    layStrips();
    runAction(act::every(kScrollEvery, {this, [this] { scrollStrips(kScrollEvery); }}));
    Actor& actionAnim = at("btnAction/anim").add(Actor::create("btn_flow_light", {.isLoop = true}));
    // pressAction looks the glow up by this name.
    actionAnim.setName("glow");
    actionAnim.setPosition(
        {at("btnAction/anim").getContentSize().width / 2, at("btnAction/anim").getContentSize().height / 2});

    // Wraps a click so that locked_ is tested at the moment of the press, not when the handler is
    // set. The shop button below goes without it and works during a show as well.
    auto locked = [this](auto task) {
        return [this, task] {
            if (!locked_) task();
        };
    };
    onClick("btnAction", locked([this] {
                pressAction(false);
                onAction();
            }),
            {.touchBegan = {this, [this](Widget&) { pressAction(true); }},
             .touchCancel = {this, [this](Widget&) { pressAction(false); }}});
    onClick("panStage/opp", locked([this] { onAction(); }));
    onClick("panStage/box", locked([this] { openTreasure(); }));
    onClick(
        "btnReset", locked([this] {
            // Only a run still being fought with HP left asks for confirmation. In other states
            // the button goes straight to quit.
            const rec_ling_shan_round& round = Game.lingshanCom->GetBattleInfo();
            if (Game.lingshanCom->GetStatus() == E_LING_SHAN_STATE::Fighting && round.hp_left > 0)
                return void(showConfirmTip(stringCfgCom.content("ling_shan_tips5"), {this, [this] { quit(false); }}));
            quit(false);
        }));
    onClick("panTimes/btnAdd", locked([this] { buyAttempt(); }));
    onClick("btnHelp", locked([] { common_util::openComContentUI({.desc = stringCfgCom.content("ling_shan_help")}); }));
    onClick("btnAttend", locked([] { Game.attendantCom->openAttendantDetailOnMain(); }));
    onClick("btnTalisman", locked([] { Game.talismanCom->openTalismanDetailUI(); }));
    onClick("btnShop", [] { Game.shopCom->openShopUI(E_SHOP_TYPE::LUNDAO); });
    onNotify({"GetGoodsViewClosed"}, [this] {
        // The notice can follow goods views that have nothing to do with the treasure; the flag
        // set by takeTreasure picks out the right one and is cleared first, so it counts once.
        // After the last treasure the run is settled, otherwise the next opponent enters.
        if (!awaitGoods_) return;
        awaitGoods_ = false;
        if (Game.lingshanCom->GetStatus() == E_LING_SHAN_STATE::Done) return quit(false);
        playStart();
    });
    at("panStage/daoshi").runAction(act::every(kTaoistEvery, {this, [this] { sayTaoistLine(); }}));
}

// A won fight whose win has not been shown yet still counts as Fighting here. That keeps the
// opponent on the stage for playWin and the box away until the show is over.
E_LING_SHAN_STATE CCLingShanUI::displayedState() {
    const E_LING_SHAN_STATE state = Game.lingshanCom->GetStatus();
    if (state == E_LING_SHAN_STATE::UngetTreasure && Game.lingshanCom->GetBatRes() == 0)
        return E_LING_SHAN_STATE::Fighting;
    return state;
}

// A defeat names the level before the current round, as that round was not won. A win names the
// round itself, and the last round has a text of its own.
std::string CCLingShanUI::quitText(bool lost) {
    const int round = Game.lingshanCom->GetBattleInfo().battle_round;
    const int last = lundaoMaxId();
    if (lost) return stringCfgCom.contentfmt("ling_shan_tips10", levelBefore(round), last);
    if (round >= last) return stringCfgCom.content("ling_shan_tips9");
    return stringCfgCom.contentfmt("ling_shan_tips8", round, last);
}

// Draws an index that differs from the previous one where it can, or -1 without lines. The redraws
// are capped so that a draw stuck on one value still ends: with two lines and even odds, a repeat
// slips through once in 2048, after 11 equal draws. A single line is simply repeated.
int CCLingShanUI::nextTaoistLine(int count, int previous, const std::function<int(int)>& draw) {
    if (count <= 0) return -1;
    int line = draw(count);
    for (int redraw = 0; count >= 2 && line == previous && redraw < kTaoistRedraws; ++redraw) line = draw(count);
    return line;
}

void CCLingShanUI::onEnter() {
    UIer::onEnter();
    const E_LING_SHAN_STATE state = Game.lingshanCom->GetStatus();
    const rec_ling_shan_round& round = Game.lingshanCom->GetBattleInfo();
    // No HP left in a started round means the run is lost, so it is settled on entering. The test
    // on the round number keeps a round of 0 from being taken for a defeat.
    if (state == E_LING_SHAN_STATE::Fighting && round.hp_left <= 0 && round.battle_round > 0) {
        initPanel();
        return quit(true);
    }
    initPanel();
    if (state == E_LING_SHAN_STATE::UngetTreasure && Game.lingshanCom->GetBatRes() == 0) {
        // Locked before the request goes out, so that nothing can be pressed while waiting for the
        // reply. playWin releases it at its end.
        locked_ = true;
        Game.lingshanCom->reqBattleFlag({this, [this] { playWin(); }});
    }
}

void CCLingShanUI::destroy(Task closed) {
    // Listeners hear of the closing before the base class takes the screen down.
    Game.notify("bow_ss_ui_close");
    UIer::destroy(std::move(closed));
}

void CCLingShanUI::initPanel() {
    const E_LING_SHAN_STATE state = displayedState();
    const rec_ling_shan_round& round = Game.lingshanCom->GetBattleInfo();
    const bool running = state == E_LING_SHAN_STATE::Fighting || state == E_LING_SHAN_STATE::UngetTreasure;
    Button& action = at<Button>("btnAction");
    action.setVisible(running || state == E_LING_SHAN_STATE::NotStarted);
    action.setTitleString(state == E_LING_SHAN_STATE::NotStarted ? "开始"
                          : state == E_LING_SHAN_STATE::Fighting ? "挑战"
                                                                 : "开宝箱");
    Text& roundText = at<Text>("panTop/txtRound");
    roundText.setVisible(running);
    roundText.setString(formatText("%d/%d", round.battle_round, lundaoMaxId()));

    Node& stage = at("panStage");
    stage.at("daoshi").setVisible(state == E_LING_SHAN_STATE::NotStarted);
    stage.at("daoshi").at("bubble").setVisible(false);
    stage.at("opp").setVisible(state == E_LING_SHAN_STATE::Fighting);
    stage.at("opp").at("bubble").setVisible(false);
    mirror(stage.at("opp/fig"), true);
    drawOpponent();

    Node& boxPlace = stage.at("box");
    boxPlace.removeAllChildren();
    // box_ pointed at a child just removed, so it must not outlive it. openTreasure reads null as
    // no box to open.
    box_ = nullptr;
    // A box drawn anew ends an opening that had not yet asked for the treasure, so that it can be opened again.
    if (!treasureAsked_) opening_ = false;
    boxPlace.setVisible(state == E_LING_SHAN_STATE::UngetTreasure);
    if (state == E_LING_SHAN_STATE::UngetTreasure) {
        Spine& box = boxPlace.add(
            Spine::create("com_award_box", {.ani = boxClips(lundaoBoxOf(round.battle_round)).first, .isLoop = true}));
        box.fixParentCenterPos();
        box_ = &box;
    }

    if (running) {
        at<LoadingBar>("panTop/barHp").setPercent(percentOf(round.hp_left, round.hp_max));
        at<Text>("panTop/txtHp").setString(hpText(round.hp_left, round.hp_max));
        at<Text>("panTop/txtTitle").setString(stringCfgCom.contentfmt("ling_shan_title2", round.battle_round));
    } else {
        at<LoadingBar>("panTop/barHp").setPercent(100);
        at<Text>("panTop/txtHp").setString("100%");
        at<Text>("panTop/txtTitle").setString(stringCfgCom.content("ling_shan_title1"));
    }
    // Attempts can be bought only while fewer than the maximum are left.
    const int left = Game.lingshanCom->GetLeftTime();
    at<Text>("panTimes/txtTimes").setString(formatText("%d/%d", left, kLundaoMaxNum));
    at("panTimes/btnAdd").setVisible(left < kLundaoMaxNum);

    Node& own = stage.at("own");
    own.at<Text>("txtName").setString(Game.playerDB->getPlayerName());
    colourByRank(own.at<Text>("txtName"), Game.playerDB->getCurDHId());
    placeWalker(own.at("fig"), Game.playerDB->getGender(), ownGender_);
    own.at<LoadingBar>("barHp").setPercent(running ? percentOf(round.hp_left, round.hp_max) : 100);
    own.at<Text>("txtHp").setString(running ? hpText(round.hp_left, round.hp_max) : "100%");
}

// Lays the panels of each strip side by side from 0, whatever their anchor: two panels 1000 wide
// with anchor 0.5 stand at 500 and 1500.
void CCLingShanUI::layStrips() {
    for (const auto& [name, speed] : kStrips) {
        double x = 0;
        for (const Ref<Node>& panel : at(name).getChildren()) {
            panel->setPositionX(x + panel->getContentSize().width * panel->getAnchorPoint().x);
            x += panel->getContentSize().width;
        }
    }
}

void CCLingShanUI::scrollStrips(double seconds) {
    for (const auto& [name, speed] : kStrips) {
        const std::vector<Ref<Node>>& panels = at(name).getChildren();
        // All panels of the strip move before one is wrapped, so the neighbour it is placed by has
        // already made the same step. The front strip goes 300 * 0.01 = 3 units each time.
        for (const Ref<Node>& panel : panels) panel->setPositionX(panel->getPositionX() - speed * seconds);
        for (size_t index = 0; index < panels.size(); ++index) {
            Node& panel = *panels[index];
            // The sum is the panel's right edge. At width 1000 and anchor 0.5 a panel at -499
            // still shows one unit, and at -500 it is moved.
            if (panel.getPositionX() + panel.getContentSize().width * (1 - panel.getAnchorPoint().x) > 0) continue;
            // Gone on the left: it goes on behind the one before it.
            const Node& before = *panels[(index + panels.size() - 1) % panels.size()];
            // The first panel follows the last one, as the index wraps round. One width of
            // distance closes the row when the panels of a strip share width and anchor.
            panel.setPositionX(before.getPositionX() + before.getContentSize().width);
        }
    }
}

void CCLingShanUI::pressAction(bool pressed) {
    Actor& glow = at<Actor>("btnAction/anim/glow");
    glow.setScale(pressed ? kPressedScale : 1);
    glow.setBright(pressed ? kPressedBright : 0);
}

// Rebuilds the figure only when the gender changes, so a redraw does not restart its idle clip.
// `shown` is the caller's memory for this one figure; the look at the child covers the first call,
// when nothing stands there yet.
void CCLingShanUI::placeWalker(Node& figure, int gender, int& shown) {
    if (gender == shown && figure.getChildByName("walker")) return;
    shown = gender;
    figure.removeChildByName("walker");
    Spine& walker = figure.add(Spine::create(Game.playerDB->getMoveFigureSpineConfigKey(gender),
                                             {.ani = "idle", .isLoop = true, .scale = 0.6}));
    walker.setName("walker");
    walker.fixParentCenterPos();
}

void CCLingShanUI::drawOpponent() {
    const rec_ling_shan_round& round = Game.lingshanCom->GetBattleInfo();
    Node& opp = at("panStage/opp");
    // The facing is read before placeWalker, since a replaced walker starts with a positive scale
    // and would lose its turn. The mirror call afterwards hands the facing on.
    const bool mirrored =
        opp.at("fig").getChildByName("walker") && opp.at("fig").getChildByName("walker")->getScaleX() < 0;
    placeWalker(opp.at("fig"), round.sex, oppGender_);
    mirror(opp.at("fig"), mirrored);
    opp.at<Text>("txtName").setString(round.nick);
    colourByRank(opp.at<Text>("txtName"), round.dh);
    opp.at<LoadingBar>("barHp").setPercent(percentOf(round.opp_hp_left, round.opp_hp_max));
    opp.at<Text>("txtHp").setString(hpText(round.opp_hp_left, round.opp_hp_max));
}

void CCLingShanUI::onAction() {
    // This goes by the store's own state, not by displayedState. While a win is still to be shown
    // the case is already UngetTreasure, but box_ is null then and openTreasure does nothing.
    switch (Game.lingshanCom->GetStatus()) {
        case E_LING_SHAN_STATE::NotStarted: return startRun();
        case E_LING_SHAN_STATE::Fighting:
            if (Game.lingshanCom->GetBattleInfo().hp_left <= 0)
                return Game.tipMsg(stringCfgCom.content("ling_shan_no_hp"));
            return fight();
        case E_LING_SHAN_STATE::UngetTreasure: return openTreasure();
        case E_LING_SHAN_STATE::Done:
        case E_LING_SHAN_STATE::Invalid: return;
    }
}

// Without attempts left this turns into a purchase. Otherwise the first request brings the full HP
// that the question quotes, and only the confirmed second one begins the run; a refusal there
// leaves the screen as it is.
void CCLingShanUI::startRun() {
    if (Game.lingshanCom->GetLeftTime() <= 0) return buyAttempt();
    Game.lingshanCom->reqInitInfo(
        {this, [this] {
             const std::string question = stringCfgCom.contentfmt(
                 "ling_shan_tips6", common_util::getShortString(double(Game.lingshanCom->GetBattleInfo().hp_max)));
             showConfirmTip(question, {this, [this] {
                                           Game.lingshanCom->reqBattle(false, {this, [this](int code) {
                                                                                   if (code == 0) playStart();
                                                                               }});
                                       }});
         }});
}

void CCLingShanUI::fight() {
    // The id is copied before the request, so the battle opens against the very opponent whose
    // data was fetched, even if the round in the store changes meanwhile.
    const int64_t opponent = Game.lingshanCom->GetBattleInfo().player_id;
    Game.lingshanCom->reqOtherInfo(
        opponent, {this, [opponent] {
                       Game.deployCom->openBattleFightDelayDeploy(std::make_shared<deployParams>(
                           deployParams{.battle_type = E_BATTLE_TYPE::LING_SHAN, .player_id = opponent}));
                   }});
}

void CCLingShanUI::openTreasure() {
    // opening_ stops a second tap while the clip plays or the reply is pending.
    if (opening_ || locked_ || !box_) return;
    opening_ = true;
    at("btnAction").setVisible(false);
    const int kind = lundaoBoxOf(Game.lingshanCom->GetBattleInfo().battle_round);
    // The treasure is asked for once the box has opened.
    box_->playAnimationOnce(boxClips(kind).second, false, {this, [this] { takeTreasure(); }});
}

void CCLingShanUI::takeTreasure() {
    // From here on initPanel leaves opening_ alone, so a box redrawn during the wait cannot ask
    // for the treasure twice.
    treasureAsked_ = true;
    Game.lingshanCom->reqGainAward({this, [this](int code) {
                                        // Both flags fall on a refusal too, which lets the box be
                                        // tapped again.
                                        opening_ = treasureAsked_ = false;
                                        if (code != 0) return;
                                        at("panStage/box").setVisible(false);
                                        // The run goes on only when the goods view is closed, in
                                        // the handler set by the constructor.
                                        awaitGoods_ = true;
                                    }});
}

void CCLingShanUI::quit(bool lost) {
    // The text is fixed before the request, while the store still holds the round being left; the
    // reply may find other values there.
    const std::string text = quitText(lost);
    Game.lingshanCom->reqQuit({this, [this, text](const s2c_ling_shan_quit& reply) {
                                   // A refused quit leaves the run as it was: the screen is only drawn again.
                                   if (reply.code != 0) return initPanel();
                                   AttrList goods;
                                   for (const rec_bow_ss_award& award : reply.ttl_awards)
                                       goods.push_back({E_ROLE_ATTR_TYPE(award.type), award.tid, award.num});
                                   // The panel keeps its old look behind the settlement and is
                                   // redrawn once that closes.
                                   Game.tinyCom->openDupJieSuan(goods, text, {this, [this] { initPanel(); }});
                               }});
}

void CCLingShanUI::buyAttempt() {
    Game.shopCom->openBuyModelView(kLundaoShopBuyId, 1,
                                   [](const std::string& price, int64_t count, int vip, int64_t left, int64_t limit) {
                                       return stringCfgCom.contentfmt("ling_shan_buy_battle_tips", price, count, vip,
                                                                      left, limit);
                                   },
                                   {this, [this](const ShopBuyReply& reply) {
                                        // Buying only refreshes the count. The run still needs a
                                        // press of its own.
                                        if (reply.code == 0) initPanel();
                                    }});
}

// Brings in the next opponent in 2.8 seconds: the first 0.8 clear the daoshi off by 512 units, one
// second takes the opponent from the left edge to x 450, and one more to its place while it grows
// from 0.8 to full size. It faces right on the first leg and turns left for the second.
void CCLingShanUI::playStart() {
    locked_ = true;
    Node& stage = at("panStage");
    Node& daoshi = stage.at("daoshi");
    daoshi.setVisible(true);
    daoshi.runAction(act::moveBy(0.8, {512, 0}));
    at("btnAction").setVisible(false);
    drawOpponent();
    Node& opp = stage.at("opp");
    // The resting place is kept before the figure is moved off the stage; the last leg returns to
    // it.
    const Vec2 place = opp.getPosition();
    Node& fig = opp.at("fig");
    opp.setVisible(false);
    opp.setScale(0.8);
    mirror(fig, false);
    opp.setPosition({-128, place.y + 160});
    opp.runAction(act::sequence({act::delay(0.8), act::show(), act::moveTo(1, {450, place.y + 50}),
                                 act::call({this, [&fig] { mirror(fig, true); }}),
                                 act::spawn({act::moveTo(1, place), act::scaleTo(1, 1)}),
                                 act::call({this, [this, &daoshi, place] {
                                                // Takes back the 512 units of the exit, or the
                                                // daoshi would start further right with every round.
                                                daoshi.setPositionX(daoshi.getPositionX() - 512);
                                                locked_ = false;
                                                initPanel();
                                            }})}));
}

// Shows the beaten opponent leaving, then lets initPanel put the box in its place. The HP bar and
// text are hidden for the show and restored by finish, together with the position, for the next
// opponent.
void CCLingShanUI::playWin() {
    locked_ = true;
    Node& opp = at("panStage/opp");
    opp.setVisible(true);
    opp.at("barHp").setVisible(false);
    opp.at("txtHp").setVisible(false);
    const Vec2 place = opp.getPosition();
    const bool skipped = lastFightSkipped();
    auto finish = [this, &opp, place] {
        opp.setPosition(place);
        opp.at("barHp").setVisible(true);
        opp.at("txtHp").setVisible(true);
        locked_ = false;
        initPanel();
    };
    // After a skipped fight the farewell is cut to the half second of the exit, and the box opens
    // without a tap. finish has to run first: it lifts the lock and creates the box, and
    // openTreasure refuses without both.
    if (skipped) {
        opp.runAction(act::sequence({act::call({this, [&opp] { mirror(opp.at("fig"), false); }}),
                                     act::moveBy(0.5, {256, 0}), act::call({this, [this, finish] {
                                                                                finish();
                                                                                openTreasure();
                                                                            }})}));
        return;
    }
    const std::vector<std::string> calls = numberedTexts("ling_shan_treasure_call_", kTreasureCalls);
    Node& bubble = opp.at("bubble");
    if (!calls.empty()) {
        bubble.at<Text>("txt").setString(calls[size_t(randomBelow(int(calls.size())))]);
        bubble.setOpacity(0);
        bubble.setVisible(true);
        // The bubble takes 0.2 + 2 + 0.2 = 2.4 seconds and is gone just before the figure turns at
        // 2.5.
        bubble.runAction(act::sequence({act::fadeIn(0.2), act::delay(2), act::fadeOut(0.2), act::hide()}));
    }
    mirror(opp.at("fig"), true);
    opp.runAction(act::sequence({act::delay(2.5), act::call({this, [&opp] { mirror(opp.at("fig"), false); }}),
                                 act::moveBy(0.5, {256, 0}), act::call({this, finish})}));
}

void CCLingShanUI::sayTaoistLine() {
    // The timer ticks in every state, but the lines belong to the time before a run.
    if (displayedState() != E_LING_SHAN_STATE::NotStarted) return;
    const std::vector<std::string> lines = numberedTexts("ling_shan_laodaoshi_tip", kTaoistLines);
    const int line = nextTaoistLine(int(lines.size()), lastLine_, randomBelow);
    if (line < 0) return;
    lastLine_ = line;
    Node& bubble = at("panStage/daoshi/bubble");
    bubble.at<Text>("txt").setString(lines[size_t(line)]);
    // Ends a bubble still fading, so that two sequences do not fight over its opacity. One line
    // takes 6.1 seconds, within the 10 between ticks.
    bubble.stopAllActions();
    bubble.setOpacity(0);
    bubble.setVisible(true);
    bubble.runAction(act::sequence({act::delay(0.1), act::fadeIn(0.5), act::delay(5), act::fadeOut(0.5), act::hide()}));
}
