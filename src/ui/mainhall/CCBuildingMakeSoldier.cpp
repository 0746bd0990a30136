/*
 * Lets the player pick a number of soldiers on a slider, shows what they cost and sends the
 * request. The constructor works out the slider's range and start from the free room and the
 * resources held. Each change then arrives in onNumber, which stores it in selected_ and redraws
 * the button, the figures and the costs. make() prices selected_ and requests the soldiers, and
 * the server's notice closes the view. The grade is read once, at construction, and serves for
 * costs, label and animation alike.
 */
#include "ui/mainhall/CCBuildingMakeSoldier.h"

#include "Game.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "data/AttrCom.h"
#include "engine/core/Saturating.h"
#include "engine/widget/Text.h"
#include "types/HallBuildingType.h"
#include "types/SlgType.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/common/decorator.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/HomeView.h"
#include "ui/mainhall/home_views.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

constexpr double kFigureSpacing = 50;

CCBuildingCom& home() {
    return *Game.ccBuildingCom;
}

// An amount that cannot be found counts as none held.
int64_t held(const AttrTriple& thing) {
    return Game.attrCom->getAttrNum(thing).value_or(0);
}

}  // namespace

// The steps are 1 to 999 for 4 figures, 1000 to 1999 for 8, and 2000 or more for 12; zero or less
// shows none.
int CCBuildingMakeSoldier::figuresFor(int64_t count) {
    return count <= 0 ? 0 : count < 1000 ? 4 : count < 2000 ? 8 : 12;
}

CCBuildingMakeSoldier::CCBuildingMakeSoldier(BaseCom* ctrler) : UIer(ctrler), level_(home().getSoldierGrade()) {
    loadLayout("ui/mainhall/CCBuildingMakeSoldier", ViewType::partScr);
    onClick("mask", [this] { destroy(); });
    onClick("btnClose", [this] { destroy(); });
    onClick("btnRule", [this] { home().openFuBingTips(level_); });
    onClick("btnMake", [this] { make(); });
    onNotify({cmd::HomeMakeSoldier}, [this] { destroy(); });

    const int64_t soldiers = home().getSoldierNum();
    const int64_t ceiling = home().getSoldierMaxNum();
    // Having more soldiers than the ceiling gives a room of 0, not a negative range.
    const int64_t room = std::max<int64_t>(saturatingSub(ceiling, soldiers), 0);
    int64_t start = room;
    for (const AttrTriple& each : CCBuildingCom::getMakeOneSoldierCost(level_)) {
        // The start is the most that every resource can pay for: with room for 500 and 900 held at
        // 3 each, it is 300. Free resources are skipped, which also avoids dividing by zero. The
        // slider's upper end stays at the room, so a number beyond the player's means can still be
        // picked.
        if (each.num > 0) start = std::min(start, held(each) / each.num);
    }
    picker_ =
        &ComponentRender::renderSlider(at("panSlider"), {0, room, start}, {this, &CCBuildingMakeSoldier::onNumber});
    // Draws the starting number directly instead of relying on the slider to report it.
    onNumber(picker_->getNum());
    at<Text>("panInfo/labNum").setString(formatText("%d/%d", soldiers, ceiling));
    at<Text>("panInfo/labLv").setString(stringCfgCom.contentfmt("common_lv3", level_));
    home_views::startBubble(at("panDialog"), "slg_zhaobing_maopao");
}

void CCBuildingMakeSoldier::destroy(Task closed) {
    // Every way of closing, by button, mask or notice, passes through here and moves the home
    // view, if there is one.
    if (auto* homeView = Game.uiManager->getLayer<HomeView>()) homeView->moveToBuilding(toInt(E_BUILDING::LUOQINGHE));
    UIer::destroy(closed);
}

void CCBuildingMakeSoldier::onNumber(int64_t count) {
    selected_ = count;
    at<Text>("bottom/labNum").setString(std::to_string(count));
    at<Widget>("btnMake").changeEnabled(count > 0);
    // Figures are rebuilt only when their number changes, so a drag from 200 to 900 keeps the same
    // 4. figures_ starts at -1, which no number yields, so the first call always draws.
    if (const int figures = figuresFor(count); figures != figures_ || count == 0) showFigures(figures);
    showCosts();
}

void CCBuildingMakeSoldier::showFigures(int count) {
    figures_ = count;
    Node& holder = at("soldiers");
    holder.removeAllChildren();
    const std::string clip =
        getActionNameByType(toInt(SLG_SOLDIER_ATCION::Idle), level_).value_or(std::string("animation"));
    // Splits the figures into two rows: 12 into 6 and 6, 8 into 4 and 4, while 4 fill the upper
    // row alone.
    const int upper = count == 12 ? 6 : std::min(count, 4);
    const Vec2 middle{holder.getContentWidth() / 2, holder.getContentHeight() / 2};
    for (int i = 0; i < count; ++i) {
        const bool top = i < upper;
        const int inRow = top ? upper : count - upper;
        const int place = top ? i : i - upper;
        Ref<Spine> figure = Spine::create("slgSolider_idle1", {.ani = clip, .isLoop = true});
        // Centres each row on the holder: four figures stand at -75, -25, 25 and 75 from the
        // middle.
        figure->setPosition(middle + Vec2{(place - (inRow - 1) / 2.0) * kFigureSpacing,
                                          top ? kFigureSpacing / 2 : -kFigureSpacing / 2});
        // The lower row gets the higher order, so it is drawn in front of the upper one.
        holder.addChild(figure, top ? 0 : 1);
    }
}

void CCBuildingMakeSoldier::showCosts() {
    const AttrList costs = CCBuildingCom::getMakeOneSoldierCost(level_);
    // All cells are hidden first, so only those with a cost reappear. The layout has four; further
    // costs are not drawn.
    for (int i = 1; i <= 4; ++i) at(formatText("bottomInfo/item%d", i)).setVisible(false);
    for (size_t i = 0; i < costs.size() && i < 4; ++i) {
        Node& cell = at(formatText("bottomInfo/item%d", i + 1));
        const AttrTriple& each = costs[i];
        const int64_t has = held(each);
        // Saturates, so a huge product stays at the limit instead of wrapping to a small or
        // negative cost.
        const int64_t needed = saturatingMul(selected_, each.num);
        decorator::initTinyIconAndTips(cell.at("imgIcon"), each);
        auto& hasText = cell.at<Text>("labNum");
        auto& needText = cell.at<Text>("labNum_0");
        hasText.setString(common_util::unitConvert(Value(has)));
        needText.setString("/" + common_util::unitConvert(Value(needed)));
        // The needed amount keeps its layout colour and lends it to the held amount, which undoes
        // the red when the number drops back within reach.
        hasText.setTextColor(has < needed ? Color{255, 18, 0} : needText.getTextColor());
        cell.setVisible(true);
    }
}

void CCBuildingMakeSoldier::make() {
    AttrList costs = CCBuildingCom::getMakeOneSoldierCost(level_);
    // Scales a local copy of the costs for one soldier. The request itself goes out only from the
    // callback given to the check.
    for (AttrTriple& each : costs) each.num = saturatingMul(each.num, selected_);
    Game.checkEnoughAndTips(costs, {this, [this] { home().reqMakeSoldier(selected_); }});
}
