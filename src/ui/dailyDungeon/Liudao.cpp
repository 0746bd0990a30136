/*
 * Shows the daily groups along the top, a carousel of difficulties for the chosen group, and the
 * rewards and buttons of the centred difficulty below. onEnter calls initTop, which selects the
 * first group; onSelect then sets __curDupId and __curDupHardIdx, which nearly everything else
 * reads, and builds the carousel and the lower part. Arrows and swipes go through movePre and
 * moveNext to move, which shifts the existing items instead of rebuilding them. refresh updates
 * counts and locks in place and lets autoAdvance step on after a new pass. __type chooses between
 * the two kinds of groups.
 */
#include "ui/dailyDungeon/Liudao.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "config/DailyDungeonConfig.h"
#include "config/DungeonConfig.h"
#include "config/MonsterConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "engine/action/Actions.h"
#include "engine/input/Touch.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "types/Palette.h"
#include "ui/common/Actor.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/dailyDungeon/DailyDungeonCom.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/deployParams.h"
#include "ui/dungeon/DungeonCom.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

// The carousel builds this many items whatever the group holds; a position without a section shows
// as locked.
constexpr int kDifficulties = 10;
constexpr int kMostGroups = 5;
// Horizontal distance between neighbouring items, and how much higher an item sits for each place
// away from the centre.
constexpr double kStepX = 220, kStepY = 150;
constexpr double kSmallScale = 0.65;
constexpr double kFigureScale = 0.5;
/// The centred item's height in the carousel.
constexpr double kCentreY = 160;
/// A swipe counts inside this box around the screen's centre, and when it travels this far.
constexpr double kSwipeHalfWidth = 250, kSwipeHalfHeight = 200, kSwipeLength = 100;
/// The names of the difficulties.
constexpr int kDifficultyNamesParam = 64;
// Difficulty 3 is found under tag 1003.
constexpr int kItemTagBase = 1000;

// Indexed by difficulty - 1, two difficulties to a colour: 7 and 8 are purple.
const std::array<Color, kDifficulties> kDifficultyColors{
    palette::WHITE, palette::WHITE,  palette::GREEN,  palette::GREEN,  palette::BLUE,
    palette::BLUE,  palette::PURPLE, palette::PURPLE, palette::ORANGE, palette::ORANGE};

std::string_view groupName(const DailyDungeonRow* row) {
    return row ? std::string_view(row->name) : "";
}

}  // namespace

Liudao::Liudao(BaseCom* ctrler, std::optional<std::string> mode) : UIer(ctrler), __type(std::move(mode)) {
    loadLayout("ui/dailyDungeon/Liudao");
    if (__type == "sanjie") at("panTitle").at<Text>("labTitle").setString(stringCfgCom.content("sanjie_name"));
    at("item1").setVisible(false);
    at("item2").setVisible(false);
    at("item3").setVisible(false);
    addTouchListener(false);
    // The button gives up its touches so that the tap goes to panTimes, which has the handler.
    at("panTimes/btn").as<Widget>().setTouchEnabled(false);
    onClick("btnPre", [this] { onPreClicked(); });
    onClick("btnNext", [this] { onNextClicked(); });
    onClick("btnChallenge", [this] { onChallenge(); });
    onClick("btnWipe", [this] { onWipeOut(); });
    onClick("panTimes", [this] { onAddClicked(); });
    onClick("imgRule", [this] { onRule(); });
}

DailyDungeonCom& Liudao::ctrler() const {
    return *Game.ddCom;
}

void Liudao::onEnter() {
    UIer::onEnter();
    initTop();
}

// 0 stands for a missing group or position.
int Liudao::sectionOf(int difficulty) const {
    const DailyDungeonRow* row = DailyDungeonConfig.find(__curDupId);
    return row ? row->sectionOf(difficulty).value_or(0) : 0;
}

// ---- Groups

void Liudao::initTop() {
    std::vector<int> ids = __type == "sanjie" ? DailyDungeonCom::getSanjieIds() : DailyDungeonCom::getLiudaoIds();
    const auto priority = [this](int id) {
        // Being open today outweighs opening tomorrow: 3 for both, 2 for today only, 1 for
        // tomorrow only, 0 for neither. Equal groups are ordered by id.
        return (ctrler().isDupOpen(id) ? 2 : 0) + (ctrler().getDB().isTmrOpen(id) ? 1 : 0);
    };
    std::ranges::sort(ids,
                      [&](int a, int b) { return priority(a) != priority(b) ? priority(a) > priority(b) : a < b; });
    // Cut after the sort, so the groups that drop out are the lowest ranked.
    if (ids.size() > kMostGroups) ids.resize(kMostGroups);
    Node& align = at("align");
    align.removeAllChildren();
    // Both are cleared before the first onSelect, which would otherwise compare with an item of
    // the old row. While __curDupId is 0, refresh does nothing.
    __curDupId = 0;
    __lastItem = {};
    for (const int id : ids) align.addChild(createItem(id));
    // The first child has the highest priority. If even that group is closed, onSelect only shows
    // its tip and no group is selected.
    if (!ids.empty()) onSelect(*align.getChildren().front());
}

Ref<Node> Liudao::createItem(int group) {
    const Ref<Widget> item = at("item1").deepClone<Widget>();
    item->setTag(group);
    const DailyDungeonRow* row = DailyDungeonConfig.find(group);
    const std::string icon = DailyDungeonConfig.path(group, &DailyDungeonRow::iconPath);
    const bool open = ctrler().isDupOpen(group);
    auto& image = item->at<ImageView>("imgIcon");
    image.loadTexture(icon);
    image.setGray(!open);
    auto& button = item->at<Button>("btn");
    button.loadTextures(icon, icon, icon);
    button.setVisible(open);
    auto& name = item->at<Text>("txtName");
    name.setString(groupName(row));
    name.setTextColor(common_util::colorFromString(open ? "f6ff00" : "847b84"));
    item->at("tmrOpen").setVisible(ctrler().getDB().isTmrOpen(group));
    item->at("focus").setVisible(false);
    // The item and its button share the handler because the button is hidden on a closed group; a
    // tap on the item then still brings the not-open tip. The node is captured by reference, since
    // an owning Ref inside the item's own handler would keep the item alive.
    const auto select = [this, &node = *item] { onSelect(node); };
    onClick(*item, select);
    onClick(button, select);
    return item;
}

void Liudao::onSelect(Node& item) {
    const int group = item.getTag();
    if (!ctrler().isDupOpen(group)) return Game.tipMsg(stringCfgCom.content("common_not_open"));
    // A second tap on the selected group must not rebuild the carousel and lose the place reached
    // in it.
    if (__lastItem.get() == &item) return;
    if (Node* last = __lastItem.get()) last->at("focus").setVisible(false);
    item.at("focus").setVisible(true);
    __lastItem = item;
    // Set before the calls below, which all work on the current group.
    __curDupId = group;
    at<ImageView>("imgBg").loadTexture(DailyDungeonConfig.path(group, &DailyDungeonRow::bgPath));
    updateTimes();
    // The remembered number is brought into range because it centres the carousel: a stored 12
    // becomes 10.
    __curDupHardIdx = std::clamp(ctrler().getCurSelectId(group), 1, kDifficulties);
    initContent();
    // Comes after initContent because it shifts items that must already exist. initBottomAndBg
    // still follows, since no step may have been taken.
    autoAdvance();
    initBottomAndBg();
}

void Liudao::autoAdvance() {
    // With 4 centred and just cleared, this moves to 5 once 5 is open. Zero seconds places the
    // items at once, without a slide.
    if (ctrler().getDB().checkInNew(__curDupId) && ctrler().isOpen(__curDupHardIdx + 1, __curDupId)) moveNext(0);
    // The mark goes whether or not a step was made, so one pass moves the view at most once.
    ctrler().getDB().removeInNew(__curDupId);
}

void Liudao::updateTimes() {
    Node& times = at("panTimes");
    times.at<Text>("txt1").setString("今日剩余次数");
    times.at<Text>("txt2").setString(ctrler().getRemainTimes(__curDupId));
    times.refreshLayout();
}

// ---- The carousel

Node* Liudao::difficultyItem(int difficulty) const {
    return at("panList").getChildByTag(kItemTagBase + difficulty);
}

void Liudao::initContent() {
    Node& list = at("panList");
    list.removeAllChildren();
    moving_ = false;
    const double centreX = list.getContentSize().width / 2;
    for (int k = 1; k <= kDifficulties; ++k) {
        const int section = sectionOf(k);
        const Ref<Node> item = at("item2").deepClone();
        item->setTag(kItemTagBase + k);
        const DungeonRow* row = DungeonConfig.find(section);
        const MonsterRow* monster = row ? MonsterConfig.find(row->monster_id) : nullptr;
        item->at<Text>("txtName").setString(monster ? std::string_view(monster->name) : "");
        item->at("imgIcon").setVisible(false);
        const std::string limit = ctrler().getLimitStr(k, __curDupId);
        item->at("lock").setVisible(!limit.empty());
        item->at("lock").at<Text>("txt").setString(limit);
        const int distance = std::abs(k - __curDupHardIdx);
        // With difficulty 4 centred, 6 lies two places off: 440 to the right and at height 160 +
        // 300 = 460.
        item->setPosition({centreX + (k - __curDupHardIdx) * kStepX, kCentreY + distance * kStepY});
        item->setScale(k == __curDupHardIdx ? 1 : kSmallScale);
        item->setLocalZOrder(k == __curDupHardIdx ? 1 : 0);
        // Only the centred item and its neighbours are on screen.
        item->setVisible(distance <= 1);
        list.addChild(item);
        if (distance <= 1) addFigure(k);
    }
}

void Liudao::addFigure(int difficulty) {
    Node* item = difficultyItem(difficulty);
    // Numbers outside the carousel have no item and a filled panel keeps its figure, so callers
    // can pass a neighbour without checking it.
    if (!item || !item->at("panAnim").getChildren().empty()) return;
    const DungeonRow* row = DungeonConfig.find(sectionOf(difficulty));
    const MonsterRow* monster = row ? MonsterConfig.find(row->monster_id) : nullptr;
    if (!monster) return;
    Node& panel = item->at("panAnim");
    Actor& figure = panel.emplace<Actor>(monster->spinePath(), ActorParams{.ani = "idle", .scale = kFigureScale});
    figure.setPosition({panel.getContentSize().width / 2, 0});
    figure.addShadow(monster->spine_ani);
    figure.setVisible(false);
    figure.runAction(act::sequence({act::delay(0), act::show()}));
}

void Liudao::dropFigure(int difficulty) {
    if (Node* item = difficultyItem(difficulty)) {
        item->at("panAnim").removeAllChildren();
        // The item is only hidden, not removed, because later moves still shift it and may bring
        // it back.
        item->setVisible(false);
    }
}

void Liudao::movePre(double seconds) {
    // Going back needs no lock check. A move during a slide is refused because offsets are
    // relative and would start from half-way positions.
    if (__curDupHardIdx <= 1 || moving_) return;
    move(-1, seconds);
}

void Liudao::moveNext(double seconds) {
    // It is the centred difficulty that must be open, not the next one. With a pass of 3 the
    // player can go from 4 to the locked 5 and look at it, but no further.
    if (!ctrler().isOpen(__curDupHardIdx, __curDupId) || __curDupHardIdx >= kDifficulties || moving_) return;
    move(1, seconds);
}

void Liudao::move(int step, double seconds) {
    const int from = __curDupHardIdx, to = from + step;
    for (int k = 1; k <= kDifficulties; ++k) {
        Node* item = difficultyItem(k);
        if (!item) continue;
        // The items on the far side of the centre from the new one rise; the others sink.
        const bool rises = step > 0 ? k <= from : k >= from;
        // Stepping from 4 to 5 moves every item 220 to the left; 1 to 4 rise by 150 and the rest
        // sink by 150. Item 5 thus drops from 310 to 160, the centre height, which keeps the
        // layout initContent set up.
        const Vec2 offset{-step * kStepX, rises ? kStepY : -kStepY};
        if (seconds > 0)
            item->runAction(act::moveBy(seconds, offset));
        else
            item->setPosition(item->getPosition() + offset);
    }
    Node* leaving = difficultyItem(from);
    Node* coming = difficultyItem(to);
    if (leaving)
        seconds > 0 ? void(leaving->runAction(act::scaleTo(seconds, kSmallScale))) : leaving->setScale(kSmallScale);
    if (leaving) leaving->setLocalZOrder(0);
    if (coming) {
        seconds > 0 ? void(coming->runAction(act::scaleTo(seconds, 1))) : coming->setScale(1);
        coming->setLocalZOrder(1);
    }
    // The item beyond the new centre becomes its neighbour, so it has to be visible with its
    // figure before the slide starts. Past either end there is no item and nothing happens.
    if (Node* next = difficultyItem(to + step)) next->setVisible(true);
    addFigure(to + step);
    // Changes at once, not when the slide ends, so initBottomAndBg below already describes the new
    // difficulty.
    __curDupHardIdx = to;
    // After a step from 4 to 5, item 3 is two places away and no longer needed. In a slide it
    // stays until the end, so it does not vanish while still in sight.
    const int stale = from - step;
    if (seconds > 0) {
        moving_ = true;
        runAction(act::sequence({act::delay(seconds), act::call({this, [this, stale] {
                                                                     moving_ = false;
                                                                     dropFigure(stale);
                                                                 }})}));
    } else {
        dropFigure(stale);
    }
    initBottomAndBg();
}

// ---- The lower part

void Liudao::initBottomAndBg() {
    const int section = sectionOf(__curDupHardIdx);
    at<ImageView>("imgBg").loadTexture(DailyDungeonConfig.path(__curDupId, &DailyDungeonRow::bgPath));
    const DungeonRow* row = DungeonConfig.find(section);
    decorator::fillCells(at("lvReward"), at("item3"), row ? row->award : AttrList{});
    at("lvReward").refreshLayout();
    // The label uses the same test as onWipeOut, so it matches what a tap will do.
    at<Button>("btnWipe").setTitleString(ctrler().isPassDup(section) ? "扫荡" : "攻略");
    const auto names = systemParam<std::vector<std::string>>(kDifficultyNamesParam);
    auto& hard = at<Text>("txtHard");
    // The list of names may be shorter than the carousel; a difficulty beyond it gets no name.
    hard.setString(size_t(__curDupHardIdx) <= names.size() ? names[size_t(__curDupHardIdx) - 1] : "");
    changeColor(hard, kDifficultyColors[size_t(std::clamp(__curDupHardIdx, 1, kDifficulties)) - 1], ColorScheme::C2);
    const DailyDungeonRow* group = DailyDungeonConfig.find(__curDupId);
    at("panDesc").at<Text>("txt1").setString(__curDupHardIdx == 1 && __type != "sanjie"
                                                 ? stringCfgCom.content("dailydungeon_tips")
                                                 : std::string(group ? group->award_desc : ""));
    at("btnPre").setVisible(__curDupHardIdx != 1);
    // Follows the lock of the centred difficulty, as moveNext does.
    at("btnNext").setVisible(ctrler().isOpen(__curDupHardIdx, __curDupId));
}

void Liudao::refresh() {
    if (__curDupId == 0) return;
    updateTimes();
    for (int k = 1; k <= kDifficulties; ++k) {
        // Only the lock's visibility changes here; its text stays as initContent wrote it.
        if (Node* item = difficultyItem(k)) item->at("lock").setVisible(!ctrler().getLimitStr(k, __curDupId).empty());
    }
    initBottomAndBg();
    // Runs last, on refreshed locks; if it steps on, move fills the lower part again.
    autoAdvance();
}

// ---- Buttons

void Liudao::onChallenge() {
    // Attempts come before the lock, so with none left the buy dialog opens even on a locked
    // difficulty.
    if (ctrler().getRemainTimes(__curDupId) <= 0) return ctrler().openBuyLiudaoTimes(__curDupId);
    if (const std::string limit = ctrler().getLimitStr(__curDupHardIdx, __curDupId); !limit.empty())
        return Game.tipMsg(limit);
    auto params = std::make_shared<deployParams>();
    params->show_has_empty_tips = false;
    params->battle_type = E_BATTLE_TYPE::DAILY_DUP;
    params->dup_id = __curDupId;
    params->hard_idx = __curDupHardIdx;
    // No challenge is sent from here: the group and difficulty travel to deployCom in params.
    Game.deployCom->openBattleFightDelayDeploy(params);
}

void Liudao::onWipeOut() {
    const int section = sectionOf(__curDupHardIdx);
    // Tested before the attempts, so the strategy of an uncleared difficulty can be read with none
    // left.
    if (!ctrler().isPassDup(section)) return Game.dungeonCom->openStrategyView(3, section);
    if (ctrler().getRemainTimes(__curDupId) <= 0) return ctrler().openBuyLiudaoTimes(__curDupId);
    Game.dungeonCom->openWipeOutView(section);
}

void Liudao::onAddClicked() {
    ctrler().openBuyLiudaoTimes(__curDupId);
}

void Liudao::onRule() {
    common_util::openComContentUI({stringCfgCom.content(__type == "sanjie" ? "sanjie_rule" : "liudao_rule")});
}

// ---- Swipes

bool Liudao::onTouchBegan(const Touch& touch) {
    __startPos = touch.location;
    return true;
}

void Liudao::onTouchMoved(const Touch& /*touch*/) {}

void Liudao::onTouchEnded(const Touch& touch) {
    const Size screen = getRoot().getContentSize();
    const Vec2 centre{screen.width / 2, screen.height / 2};
    const auto inside = [&](Vec2 point) {
        return std::abs(point.x - centre.x) <= kSwipeHalfWidth && std::abs(point.y - centre.y) <= kSwipeHalfHeight;
    };
    // Both ends of the swipe must lie in the box, 500 wide and 400 high, so a drag that starts or
    // ends outside it does not turn the carousel.
    if (!inside(__startPos) || !inside(touch.location)) return;
    // Only horizontal travel counts: from x 300 to 210 is 90 and is ignored, to 200 is 100 and
    // counts.
    if (std::abs(touch.location.x - __startPos.x) < kSwipeLength) return;
    // The carousel follows the finger: a swipe to the right brings the previous difficulty in from
    // the left.
    touch.location.x > __startPos.x ? movePre(kMoveTime) : moveNext(kMoveTime);
}
