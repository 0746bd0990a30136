/*
 * Shows how a battle ended, reading the result, rewards and experience from the battle model. The
 * constructor fills the panels while Panel_ui is hidden, then starts the win or the defeat
 * animation. onFinishWinEffect reveals the panel: on a win when the animation sends its ui1 event,
 * on a defeat after a fixed delay. Stars follow for some wins, while the experience bars run on
 * their own timer. The tips leave through leaveThen, which closes this view first and opens the
 * next one afterwards, so a task that runs later must not depend on this view.
 */
#include "ui/battle/BattleResultUI.h"

#include "Game.h"
#include "config/AttendantRules.h"
#include "config/BattleStars.h"
#include "config/DungeonConfig.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "engine/action/Actions.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "lib/ConnectHandler.h"
#include "types/BattleUtil.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/common/Actor.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "ui/common/display.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/perform/PerformMgr.h"
#include "ui/recharge/RechargeCom.h"
#include "util/common_util.h"
#include "util/sound_util.h"
#include "util/spine_util.h"

namespace {

constexpr double kDefeatButtonsRise = 100;
constexpr double kDefeatRewardRise = 80;
constexpr double kReplayX = 210;
constexpr double kCloseX = 420;
// Shorter than k11070Delay: a view chosen from the tips opens 0.3 seconds before send11070 runs.
constexpr double kOpenAfterClose = 0.2;
constexpr double k11070Delay = 0.5;
constexpr double kWinAboveStars = 20;
constexpr double kLoopAfterBao4 = 1;
constexpr double kSpectatorLoseLoop = 3;
constexpr double kRankGap = 5;
constexpr double kRankCentreX = 320;
constexpr double kLevelUpAbove = 30;

/// Where the four bursts of a win start, from the star panel's place.
constexpr Vec2 kBurstOffsets[] = {{-80, 300}, {80, 200}, {-100, 80}, {100, 50}};

// A scene without a config row matches no type.
bool sectionTypeIs(int scene, std::initializer_list<int> types) {
    const DungeonRow* row = DungeonConfig.find(scene);
    return row && std::find(types.begin(), types.end(), row->type) != types.end();
}

std::optional<int> sectionType(int scene) {
    const DungeonRow* row = DungeonConfig.find(scene);
    return row ? std::optional<int>(row->type) : std::nullopt;
}

}  // namespace

BattleResultUI::BattleResultUI() {
    loadLayout("ui/battle/battle_result", ViewType::fullScr);
    BattleDB& model = *Game.battleDB;
    // Read before the calls below, since the buttons, the main-line tip, the rank and the panels
    // all branch on it.
    win_ = model.getResult();
    at("Panel_ui").hide();
    initButtons();
    initBatRetDup();
    initBatParamsInfo();
    initUIWithResult();
    win_ ? playWinEffect() : playFailEffect();
    Game.connectHandler->sendHeartBeat();
}

int BattleResultUI::defaultZOrder() const {
    return UIZorder::UILayer + 10;
}

// Types 1 and 4 share kind 0, and type 5 gives kind 3. Type 3 and others outside the table give no
// value, and fillTips then leaves the strategy tip out.
std::optional<int> BattleResultUI::strategyKindOf(int dungeonType) {
    switch (dungeonType) {
        case 1: return 0;
        case 2: return 1;
        case 4: return 0;
        case 5: return 3;
        case 6: return 4;
        case 7: return 6;
        case 8: return 7;
        default: return std::nullopt;
    }
}

void BattleResultUI::initButtons() {
    at("btn_batShare").hide();
    // The x positions belong to a layout 640 wide, and a wider display shifts them by half the
    // surplus. At 720 wide dx is 40, so the replay button stands at 250 and btn_close2 at 460.
    const double dx = (display::width() - 640) / 2;
    at("btn_replay").setPositionX(kReplayX + dx);
    at("btn_close2").setPositionX(kCloseX + dx);
    if (!win_) {
        for (const char* button : {"btn_replay", "btn_close", "btn_close2", "btn_batShare"})
            at(button).moveVec2({0, kDefeatButtonsRise});
    }
    onClick("btn_close", &BattleResultUI::onCloseBtn);
    onClick("btn_close2", &BattleResultUI::onCloseBtn);
    onClick("btn_replay", &BattleResultUI::onReplay);
}

// Nothing after destroy() touches a member. The delayed call is bound to Game and not to this
// view, which has been destroyed by the time the half second is over.
void BattleResultUI::onCloseBtn() {
    destroy();
    Game.battleCom->exitBat();
    spine_util::release();
    common_util::uncacheAllSound();
    common_util::doSthDelay(k11070Delay, {&Game, [] { Game.tinyCom->send11070(); }});
}

// Unlike closing, a replay does not call exitBat or release the spines and sounds. The battle
// object belongs to Game, so the reference stays usable after destroy(). Fast mode is switched off
// before doRePlay starts.
void BattleResultUI::onReplay() {
    BattleCom& battle = *Game.battleCom;
    battle.setIsFastBat(false);
    destroy();
    battle.doRePlay();
}

// The task comes by value because closing destroys this view, and with it the click handlers that
// hold the caller's copy. It must be bound to something that lives on, as the tips do with Game.
void BattleResultUI::leaveThen(Task then) {
    Game.pfmMgr->setMsgLock(false);
    onCloseBtn();
    common_util::doSthDelay(kOpenAfterClose, then);
}

void BattleResultUI::initBatRetDup() {
    BattleDB& model = *Game.battleDB;
    // A defender who wins, a spectator and a player in another type of section see no tip.
    const bool shown =
        win_ && model.getMyRolePlay() == EBatRolePlay::ATK &&
        sectionTypeIs(model.getSceneId(), {int(EBatDungeonType::MAIN_LINE), int(EBatDungeonType::ELITE)});
    at("Pan_mainDupTip").setVisible(shown);
}

void BattleResultUI::initBatParamsInfo() {
    BattleDB& model = *Game.battleDB;
    const std::map<std::string, std::string>& params = model.getBatParams();
    const auto from = params.find("old_rank");
    const auto to = params.find("new_rank");
    Node& panel = at("pan_rank");
    // Hidden first, so that the early return leaves no half-filled panel: both ranks must be
    // given, and the player must have won as the attacker.
    panel.hide();
    if (from == params.end() || to == params.end() || !win_ || model.getMyRolePlay() != EBatRolePlay::ATK) return;
    panel.show();
    auto& fromText = panel.at<Text>("txt_from");
    fromText.setString(from->second);
    Node& info = panel.at("pan_info");
    info.at<Text>("txt_to").setString(to->second);
    // The layout is refreshed before its width is read below, as the new rank's text may have
    // changed it.
    info.refreshLayout();
    const double fromWidth = fromText.getContentWidth();
    const double width = fromWidth + kRankGap + info.getContentWidth();
    panel.setContentWidth(width);
    // Both parts are placed by their centres. With an old rank 40 wide and an info part 60 wide,
    // the panel is 40 + 5 + 60 = 105 wide, the old rank sits at 20 and the info at 45 + 30 = 75.
    fromText.setPositionX(fromWidth / 2);
    info.setPositionX(fromWidth + kRankGap + info.getContentWidth() / 2);
    // 320 is the middle of the 640 layout; on a display 720 wide the panel goes to 360.
    panel.setPositionX(kRankCentreX + (display::width() - 640) / 2);
}

// Three outcomes: a spectator sees neither rewards nor tips, a win fills rewards and experience,
// and a defeat gets the tips, with rewards in DFT scenes alone. The spectator is tested first, so
// win_ makes no difference to those panels.
void BattleResultUI::initUIWithResult() {
    BattleDB& model = *Game.battleDB;
    const EBatRolePlay role = model.getMyRolePlay();
    Node& panelWin = at("Panel_win");
    Node& failed = at("Panel_failed");
    Node& reward = at("Panel_reward");
    panelWin.show();
    if (role == EBatRolePlay::OTHER) {
        failed.hide();
        reward.hide();
        at("Panel_tips").hide();
        return;
    }
    if (win_) {
        failed.hide();
        fillRewards();
        fillExperience();
        // A win that brings nothing shows no empty reward frame, but says so where it would stand.
        const bool brings = !model.getReward().empty() || !model.getAttExpChanges().empty();
        reward.setVisible(brings);
        at("Pan_noReward").setVisible(!brings);
        return;
    }
    failed.show();
    at("Panel_tips").show();
    reward.moveVec2({0, kDefeatRewardRise});
    fillTips();
    const int scene = model.getSceneId();
    // Either the scene id itself or the section type of its row can allow rewards; the id test
    // also works for a scene without a config row.
    const bool rewardsToo = scene == BatSceneID::DFT || sectionTypeIs(scene, {int(EBatDungeonType::DFT)});
    if (rewardsToo) fillRewards();
    // A defeat that brings nothing shows no empty reward frame.
    reward.setVisible(rewardsToo && !model.getReward().empty());
    // fillExperience runs on a win alone, so the list has nothing to show here.
    at("listAtt").hide();
}

void BattleResultUI::fillRewards() {
    auto& list = at<ListView>("listReward");
    // Emptied first, so that filling again replaces the cells instead of adding to them.
    list.removeAllItems();
    const Node& model = at("temp_rewarditem");
    for (const AttrTriple& thing : Game.battleDB->getReward()) {
        const Ref<Widget> cell = model.deepClone<Widget>();
        decorator::addToolAttr(*cell, thing);
        list.pushBackCustomItem(cell);
    }
    list.doLayout();
}

// Makes one cell per experience change, each with a component that draws its own bar;
// tickExperience later finds the components again through the list. The level cap is read once and
// shared by all the cells. Without cells no timer is started.
void BattleResultUI::fillExperience() {
    auto& list = at<ListView>("listAtt");
    list.removeAllItems();
    const int cap = AttendantDB::getCurMaxLevelLimit().level;
    const Node& model = at("panAttendantItem");
    for (const rec_bat_exp& exp : Game.battleDB->getAttExpChanges()) {
        const Ref<Widget> cell = model.deepClone<Widget>();
        decorator::initAttendantHead(cell->at("panShow"), exp.att_id);
        cell->addComponent<BattleResultExpCell>(exp, cap);
        list.pushBackCustomItem(cell);
    }
    list.doLayout();
    if (list.getItemCount() == 0) return;
    doSthDelay(
        [this] {
            // The clock starts after the delay, so the bars stay empty until then. Giving
            // expElapsed_ a value is what lets tickExperience work.
            expElapsed_ = 0;
            scheduleUpdate(0, Tick(this, [this](double dt) { tickExperience(dt); }));
        },
        kExpDelay);
}

// The elapsed time is held at kExpRiseTime, so the last step hands showAt the exact end and each
// cell reaches its full gain even when a long frame overshoots.
void BattleResultUI::tickExperience(double dt) {
    if (!expElapsed_) return;
    *expElapsed_ = std::min(kExpRiseTime, *expElapsed_ + dt);
    for (const Ref<Widget>& cell : at<ListView>("listAtt").getItems()) {
        if (auto* bar = cell->findComponent<BattleResultExpCell>()) bar->showAt(*expElapsed_);
    }
    // The update stays scheduled; once the value is gone, later ticks return at the top.
    if (*expElapsed_ >= kExpRiseTime) expElapsed_.reset();
}

// The recharge tip comes first and needs a recharge total of zero and a button from
// getRechargeBtn. The power manual tip is added in any case. The strategy tip needs a scene with a
// config row whose type strategyKindOf knows.
void BattleResultUI::fillTips() {
    BattleDB& model = *Game.battleDB;
    auto& list = at<ListView>("listTips");
    list.removeAllItems();
    if (Game.rcgCom->getDB().getTotalRcg() <= 0) {
        if (Ref<Node> recharge = getRechargeBtn()) list.pushBackCustomItem(recharge->as<Widget>());
    }
    list.pushBackCustomItem(makeTip("uires/power_manual/btn_power_manual.png", stringCfgCom.content("bat_result_wybq"),
                                    {&Game, [] { Game.dungeonCom->openPowerManualView(); }})
                                ->as<Widget>());
    const int scene = model.getSceneId();
    if (const std::optional<int> type = sectionType(scene)) {
        if (const std::optional<int> kind = strategyKindOf(*type)) {
            // Kind and scene are copied into the task, which runs after this view has been
            // destroyed.
            list.pushBackCustomItem(makeTip("uires/dungeon/icon_fb1.png", stringCfgCom.content("bat_result_gl"),
                                            {&Game, [kind, scene] { Game.dungeonCom->openStrategyView(*kind, scene); }})
                                        ->as<Widget>());
        }
    }
    list.doLayout();
}

Ref<Node> BattleResultUI::makeTip(std::string_view icon, const std::string& name, Task action) {
    const Ref<Widget> cell = at("temp_tipitem").deepClone<Widget>();
    cell->at<Text>("name").setString(name);
    auto& image = cell->at<ImageView>("img");
    image.loadTexture(icon);
    image.setScale(1);
    // The action is not run by the click itself: leaveThen closes this view and starts it after
    // kOpenAfterClose.
    onClick(*cell, [this, action] { leaveThen(action); });
    return cell;
}

// Returns an empty Ref when there is no gift level or the system is closed, and fillTips then adds
// nothing. The cell has two forms: animated while isOpenFrcg holds, else a still icon with the
// gift level added to the name, so level 3 puts a 3 at its end.
Ref<Node> BattleResultUI::getRechargeBtn() {
    RechargeCom& recharge = *Game.rcgCom;
    const std::optional<int> giftLevel = recharge.getGiftVipLv();
    if (!giftLevel || !recharge.isOpenFrcgSys()) return {};
    const Ref<Widget> cell = at("panRecharge").deepClone<Widget>();
    Node& gift = cell->at("btnGift");
    gift.at("panRed").setVisible(recharge.getRedNum() > 0 || recharge.getFRcgRed());
    Node& anim = gift.at("panAnim");
    const Ref<Actor> effect = Actor::create("firstRcgView3", {.ani = "animation"});
    anim.addChild(effect);
    const Ref<Actor> glow = Actor::create("firstRcgView2_1", {.ani = "animation", .scale = 1.3, .y = 18});
    cell->at("main_1").addChild(glow);
    auto& name = cell->at<Text>("txtName");
    if (recharge.isOpenFrcg()) {
        anim.show();
        name.setString(stringCfgCom.content("vip_gift_name"));
    } else {
        anim.hide();
        gift.as<Button>().loadTextureNormal("uires/hud/icon_z12.png");
        name.setString(stringCfgCom.content("vip_gift_name") + std::to_string(*giftLevel));
    }
    const Task open = {&Game, [] { Game.rcgCom->openFrcgView(); }};
    decorator::setBtnSpineClickHandle(gift, *effect, {this, [this, open] { leaveThen(open); }});
    onClick(gift, [this, open] { leaveThen(open); });
    return cell;
}

// The result_win clip drives the rest through its events: bao1 to bao4 set off bursts, ui1 reveals
// the panel, and bao4 also starts the looping clip a second later. A win has no timer for the
// panel, so a clip without ui1 would leave it hidden. A spectator of a PLAYER battle gets another
// pair of clips, animation2 and then animation4.
void BattleResultUI::playWinEffect() {
    at("Panel_ui").hide();
    common_util::playSoundByConfig("battle_win");
    const BattleDB& model = *Game.battleDB;
    const bool spectatorOfPlayers =
        model.getMyRolePlay() == EBatRolePlay::OTHER && model.getBBatInfo().type == int(EBatAttendType::PLAYER);
    Node& bg = at("Panel_bg");
    const Vec2 starPlace = starCentreIn(bg);
    const std::string clip = spectatorOfPlayers ? "animation2" : "animation";
    const std::string loop = spectatorOfPlayers ? "animation4" : "animation1";
    const Ref<Spine> spine =
        Spine::create("result_win", {.ani = clip, .isLoop = false, .file_name = "battle/modeleff/result_win/skeleton"});
    spine->setPosition(starPlace + Vec2{0, kWinAboveStars});
    // Set before changeAnimation starts the clip below, so that early events are heard.
    spine->setEventHandler(SkeletonEventKind::event, {this, [this, loop](const SkeletonEvent& event) {
                                                          onWinEvent(event.name);
                                                          if (event.name == "bao4") {
                                                              doSthDelay(
                                                                  [this, loop] {
                                                                      // The spine is looked up again after the wait and
                                                                      // skipped if it is gone.
                                                                      if (Node* win = winSpine_.get())
                                                                          win->as<Spine>().changeAnimation(loop, true);
                                                                  },
                                                                  kLoopAfterBao4);
                                                          }
                                                      }});
    // Depths in Panel_bg: ground 0, petals 1, this spine 2, bursts 3.
    bg.addChild(spine, 2);
    winSpine_ = spine.get();
    spine->changeAnimation(clip, false);
    for (const char* petals : {"particles/hua1.plist", "particles/hua2.plist", "particles/hua3.plist"}) {
        const Ref<Actor> fall = make<Actor>(petals, ActorParams{.animType = ActorType::particle});
        fall->setPosition(bg.convertToNodeSpace({display::cx(), display::height()}));
        bg.addChild(fall, 1);
    }
    const Ref<Spine> ground = Spine::create(
        "result_win_di", {.ani = "animation", .isLoop = false, .file_name = "battle/modeleff/result_win_di/skeleton"});
    ground->setPosition(bg.convertToNodeSpace({display::cx(), 0}));
    bg.addChild(ground, 0);
}

// Goes through world space because the star panel and the parent may have different origins. The
// effects thus follow the star panel wherever the layout puts it.
Vec2 BattleResultUI::starCentreIn(Node& parent) const {
    const Node& stars = at("Panel_Star");
    const Size size = stars.getContentSize();
    return parent.convertToNodeSpace(stars.convertToWorldSpace({size.width / 2, size.height / 2}));
}

// For bao3, i is 2: it loads particles/battle/3.plist and places it at {-100, 80} from the star
// centre. Names that match nothing are ignored.
void BattleResultUI::onWinEvent(std::string_view name) {
    if (name == "ui1") return onFinishWinEffect(true);
    for (int i = 0; i < 4; ++i) {
        if (name != formatText("bao%s", i + 1)) continue;
        Node& bg = at("Panel_bg");
        const Vec2 starPlace = starCentreIn(bg);
        const Ref<Actor> burst =
            make<Actor>(formatText("particles/battle/%s.plist", i + 1), ActorParams{.animType = ActorType::particle});
        burst->setPosition(starPlace + kBurstOffsets[i]);
        bg.addChild(burst, 3);
    }
}

// A spectator of a PLAYER battle sees result_win with animation3 and, after 3 seconds, animation5
// in a loop. Others see the result_fail clip, which plays once and has no loop to follow.
void BattleResultUI::playFailEffect() {
    at("Panel_ui").hide();
    common_util::playSoundByConfig("battle_failed");
    Node& bg = at("Panel_bg");
    const Vec2 centre = {bg.getContentWidth() / 2, bg.getContentHeight() / 2};
    const BattleDB& model = *Game.battleDB;
    const bool spectatorOfPlayers =
        model.getMyRolePlay() == EBatRolePlay::OTHER && model.getBBatInfo().type == int(EBatAttendType::PLAYER);
    if (spectatorOfPlayers) {
        const Ref<Spine> spine = Spine::create(
            "result_win", {.ani = "animation3", .isLoop = false, .file_name = "battle/modeleff/result_win/skeleton"});
        spine->setPosition(centre);
        bg.addChild(spine, 2);
        winSpine_ = spine.get();
        doSthDelay(
            [this] {
                if (Node* win = winSpine_.get()) win->as<Spine>().changeAnimation("animation5", true);
            },
            kSpectatorLoseLoop);
        const Ref<Spine> ground =
            Spine::create("result_win_di",
                          {.ani = "animation", .isLoop = false, .file_name = "battle/modeleff/result_win_di/skeleton"});
        ground->setPosition(bg.convertToNodeSpace({display::cx(), 0}));
        bg.addChild(ground, 0);
    } else {
        const Ref<Spine> spine = Spine::create(
            "result_fail", {.ani = "animation", .isLoop = false, .file_name = "battle/modeleff/result_fail/skeleton"});
        spine->setPosition(centre);
        bg.addChild(spine, 2);
    }
    // These spines get no event handler, so a timer reveals the panel, and it does so without
    // stars.
    doSthDelay([this] { onFinishWinEffect(false); }, kFailUiDelay);
}

// finished_ lets the first call through alone, so a repeated ui1 event cannot bring the stars in a
// second time.
void BattleResultUI::onFinishWinEffect(bool withStars) {
    if (finished_) return;
    finished_ = true;
    at("Panel_ui").show();
    Node& stars = at("Panel_Star");
    stars.hide();
    const int scene = Game.battleDB->getSceneId();
    if (withStars && sectionTypeIs(scene, {int(EBatDungeonType::ELITE), 8})) showStars();
}

// Each place uses either its full or its empty picture: with 2 earned, img1, img2 and img3_1
// appear. Picture i starts after i steps and takes two, one to grow to double size and one to
// shrink back, so neighbours overlap.
void BattleResultUI::showStars() {
    Node& panel = at("Panel_Star");
    panel.show();
    const int earned = Game.battleDB->getBatStar();
    at("Panel_Star/imgBoard").hide();
    at("Panel_Star/imgBoard/Text_hp").hide();
    for (int i = 1; i <= 3; ++i) {
        Node& full = panel.at(formatText("img%s", i));
        Node& empty = panel.at(formatText("img%s_1", i));
        full.hide();
        empty.hide();
        Node& shown = i <= earned ? full : empty;
        const bool sounds = i <= earned;
        panel.doSthDelay({&shown,
                          [&shown, sounds] {
                              shown.setOpacity(0);
                              shown.setScale(1);
                              shown.show();
                              // The sound sits between growing and shrinking, so it falls on the
                              // largest size, and it plays for earned stars alone.
                              shown.runSeq({act::spawn({act::fadeIn(kStarStep), act::scaleTo(kStarStep, 2)}),
                                            act::call({&shown,
                                                       [sounds] {
                                                           if (sounds) common_util::playSoundByConfig("battle_star");
                                                       }}),
                                            act::scaleTo(kStarStep, 1)});
                          }},
                         kStarStep * i);
    }
    // The third picture starts at 3 steps and ends 2 later, so the text comes once all have
    // settled.
    panel.doSthDelay({this, [this, earned] { showHpLeft(earned); }}, kStarStep * 3 + kStarStep * 2);
}

// With three stars there is no next one to aim for, and the board stays hidden. With 1 star and
// getAHpPer at 0.5, the text gets 50, the threshold of star 2 and the number 2.
void BattleResultUI::showHpLeft(int stars) {
    if (stars >= 3) return;
    const double next = starThreshold(stars + 1);
    const double left = Game.battleDB->getAHpPer() * 100;
    at("Panel_Star/imgBoard").show();
    auto& text = at<Text>("Panel_Star/imgBoard/Text_hp");
    text.show();
    text.setString(stringCfgCom.contentfmt("bat_hp_left", left, next, stars + 1));
}

// A start level or cap below 1 is raised to 1. level_ is set from startLevel_, so startLevel_ must
// be declared before it in the class, as members are initialised in declaration order. The bar
// stays empty and the gain blank until the first showAt.
BattleResultExpCell::BattleResultExpCell(Node& cell, const rec_bat_exp& exp, int levelCap)
    : Component(cell),
      startLevel_(std::max(1, exp.lv)),
      oldExp_(exp.old_exp),
      addExp_(exp.add_exp),
      levelCap_(std::max(1, levelCap)),
      level_(startLevel_) {
    drawLevel();
    cell.at<LoadingBar>("panProgress/loadingBar").setPercent(0);
    cell.at<Text>("panProgress/labAddExp").setString("");
}

void BattleResultExpCell::drawLevel() {
    node().at<Text>("panLevel/txtLevel").setString(stringCfgCom.contentfmt("common_lv4", level_, levelCap_));
}

// Draws the cell as it stands at a moment of the rise. Time must not run backwards between calls,
// since level_ climbs and does not fall. With 1000 to add, half the time gives a gain of 500, and
// an old total of 200 makes 700.
void BattleResultExpCell::showAt(double seconds) {
    const double share = std::clamp(seconds / BattleResultUI::kExpRiseTime, 0.0, 1.0);
    // At the end the integer itself is used, so rounding through double cannot change the final
    // gain.
    const int64_t gain = share >= 1 ? addExp_ : int64_t(double(addExp_) * share);
    const int64_t total = oldExp_ + gain;
    node().at<Text>("panProgress/labAddExp").setString(stringCfgCom.contentfmt("add_value_tips", gain));
    // A loop, since one step may cross several levels. It stops at the cap, at a level that needs
    // no experience, or when the experience within the level falls short.
    while (level_ < levelCap_) {
        const int64_t need = AttendantRules::getAttendantLevelExp(level_);
        if (need <= 0 || AttendantRules::getCurExp(level_, total) < need) break;
        ++level_;
        drawLevel();
        // One effect node serves all level-ups of the cell and is restarted for each.
        if (!levelUpEffect_) {
            const Ref<Spine> effect = Spine::create("att_level_up", {.ani = "animation", .isLoop = false});
            effect->setName("att_level_up");
            effect->setPosition(node().getContentWidth() / 2, node().getContentHeight() / 2 + kLevelUpAbove);
            node().addChild(effect, 10);
            levelUpEffect_ = effect.get();
        }
        levelUpEffect_->as<Spine>().changeAnimation("animation", false, {}, true);
    }
    // Asked again, as level_ may have changed in the loop. 300 of 400 gives 75; a need of 0 shows
    // a full bar, and at the cap the clamp holds a surplus at 100.
    const int64_t need = AttendantRules::getAttendantLevelExp(level_);
    percent_ =
        need > 0 ? std::clamp(double(AttendantRules::getCurExp(level_, total)) / double(need) * 100, 0.0, 100.0) : 100;
    node().at<LoadingBar>("panProgress/loadingBar").setPercent(percent_);
}
