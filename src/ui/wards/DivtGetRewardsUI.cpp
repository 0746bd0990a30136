/*
 * Shows what a draw brought: a grid of cells that appear one after another, a line of extra awards
 * and a button for the same draw again. The panel is resized to its number of rows before the
 * cells are placed. The price on the button comes from TavernDB for the pool chosen in TavernUI,
 * so without that view no price is shown. Drawing again closes this panel and hands the draw to
 * that view.
 */
#include "ui/wards/DivtGetRewardsUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "engine/action/Actions.h"
#include "engine/core/Saturating.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "protocol/limits.h"
#include "types/AttrType.h"
#include "ui/common/Actor.h"
#include "ui/common/UIManager.h"
#include "ui/common/clicks.h"
#include "ui/common/decorator.h"
#include "ui/common/layouts.h"
#include "ui/wards/TavernDB.h"
#include "ui/wards/TavernUI.h"
#include "util/common_util.h"

namespace {

constexpr double kCellGap = 20;
constexpr double kFirstDelay = 0.2;
constexpr double kStep = 0.15;
constexpr double kStartScale = 1.8;
constexpr double kHold = 0.2;
constexpr double kSettle = 0.1;
constexpr double kBurstRise = 12;
constexpr const char* kBurst = "uieffect/huodejiangli_2/skeleton";

// The type is tested along with the tid, so an award of another type with the same number is not
// highlighted.
bool isHighlighted(const rec_luck_award& award) {
    return E_ROLE_ATTR_TYPE(award.type) == E_ROLE_ATTR_TYPE::TOOL && (award.tid == 10208 || award.tid == 10209);
}

// Null when the layer found is not a TavernUI; both callers test for it.
TavernUI* tavernView() {
    return dynamic_cast<TavernUI*>(Game.uiManager->getLayer("TavernUI"));
}

}  // namespace

// The first cell skips kFirstDelay: the starts are 0, 0.35, 0.5, 0.65 seconds and so on.
double DivtGetRewardsUI::revealStart(int k) {
    return k == 0 ? 0 : kFirstDelay + kStep * k;
}

DivtGetRewardsUI::DivtGetRewardsUI(const s2c_lottery_draw& draw) : draw_(draw) {
    Node& root = add(createLayoutNode("ui/wards/divtGetRewardsUI", kSize));
    setContentSize(kSize);
    setAnchorPoint({0.5, 0.5});
    layCells(root);

    std::string extra = stringCfgCom.content("wards_tips_3");
    for (const rec_luck_award& award : draw_.award) {
        extra += formatText("%s*%s", Game.attrCom->getAttrData(award.triple()).name, award.num);
    }
    root.at<Text>("labExtra").setString(extra);
    showBuyAgain(root);
    bindClickFunc(root.at("btnAgain"), {this, [this](Widget&, TouchType) { buyAgain(); }});
    bindClickFunc(root.at("btnClose"), {this, [this](Widget&, TouchType) { close(); }});
}

void DivtGetRewardsUI::layCells(Node& root) {
    Node& area = root.at("panItems");
    const Node& model = root.at("panItem");
    const Size cell = model.getContentSize();
    const int count = int(draw_.luck_award.size());
    // Rounds up: 7 cells give 6 / 5 + 1 = 2 rows. Zero needs its own case, since -1 / 5 is 0 in
    // integers and would give one row.
    const int rows = count == 0 ? 0 : (count - 1) / kCellsInRow + 1;
    const double height = rows * cell.height;
    // Negative when the rows need less height than the layout gave the area; the panel then
    // shrinks.
    const double grown = height - area.getContentHeight();
    setContentSize({kSize.width, kSize.height + grown});
    root.setContentSize(getContentSize());
    area.setContentHeight(height);
    root.refreshLayout();
    for (int k = 0; k < count; ++k) {
        const rec_luck_award& award = draw_.luck_award[size_t(k)];
        const int row = k / kCellsInRow;
        // The last row may be short, and its own width is used to centre it: of 7 cells, row 1
        // holds min(7 - 5, 5) = 2.
        const int inRow = std::min(count - row * kCellsInRow, kCellsInRow);
        const int column = k % kCellsInRow;
        const double rowWidth = inRow * cell.width + (inRow - 1) * kCellGap;
        Node& item = area.add(model.deepClone());
        item.setName(formatText("panItem_%d", k + 1));
        item.setAnchorPoint({0.5, 0.5});
        // Positions are cell centres, with row 0 at the top. Two cells 100 wide in an area 600
        // wide take 220 with the gap, so their centres lie at 190 + 50 = 240 and at 360.
        item.setPosition(
            (area.getContentSize().width - rowWidth) / 2 + column * (cell.width + kCellGap) + cell.width / 2,
            height - row * cell.height - cell.height / 2);
        decorator::addToolAttr(item.at("cell"), award.triple());
        item.at("panLight").setVisible(false);
        item.setOpacity(0);
        // The callback holds a reference to the item, so a cell must not be removed while its
        // reveal is pending.
        doSthDelay([this, &item, lit = isHighlighted(award)] { reveal(item, lit); }, revealStart(k));
    }
}

void DivtGetRewardsUI::reveal(Node& cell, bool highlighted) {
    Node& parent = *cell.getParent();
    // The burst becomes a sibling of the cell, so the cell's scaling does not stretch it and both
    // positions share one coordinate space.
    auto& burst = parent.add(make<Actor>(kBurst, ActorParams{.ani = "animation", .isLoop = false}), 10);
    burst.setPosition(cell.getPosition().x, cell.getPosition().y + kBurstRise);
    cell.setScale(kStartScale);
    // The cell stays unseen for 0.2 seconds while the burst plays, then fades in and shrinks from
    // 1.8 to 1 within 0.1. The light waits for the end of the sequence.
    cell.runAction(act::sequence({act::delay(kHold), act::spawn({act::fadeIn(kSettle), act::scaleTo(kSettle, 1)}),
                                  act::call({this, [&cell, highlighted] {
                                                 if (!highlighted) return;
                                                 cell.at("panLight").setVisible(true);
                                                 cell.at("panLight/panBurst").setVisible(false);
                                             }})}));
}

void DivtGetRewardsUI::showBuyAgain(Node& root) {
    const bool five = draw_.draw_type == DrawKind::Five;
    auto& again = root.at<Button>("btnAgain");
    again.setTitleText(stringCfgCom.content(five ? "buy_one_more_times_2" : "buy_one_more_times"));
    Node& cost = again.at("panCost");
    auto& left = again.at<Text>("labLeft");
    const TavernUI* tavern = tavernView();
    const int pool = tavern ? tavern->getCurChooseType() : 0;
    // Both parts get their visibility before the early return, so a missing pool leaves neither of
    // them showing.
    cost.setVisible(pool > 0);
    left.setVisible(false);
    if (pool <= 0) return;
    const TavernDB& pools = *Game.tavernDB;
    const AttrTriple price = pools.getLotteryDrawCost(pool, five ? 5 : 1);
    decorator::initTinyIconAndTips(cost.at("imgIcon"), price);
    cost.at<Text>("labNum").setString(common_util::unitConvert(price.num));
    const int limit = five ? pools.getTenDrawLimitCount(pool) : pools.getOneDrawLimitCount(pool);
    const int used = five ? pools.getLdFiveGoldDrawCount(pool) : pools.getLdGoldDrawCount(pool);
    left.setString(stringCfgCom.contentfmt("tavern_tips_6", lackOf(limit, used), limit));
    // The count of draws left matters for a price in this currency alone, and a limit of
    // kNoDrawLimit means there is nothing to count.
    left.setVisible(price.type == E_ROLE_ATTR_TYPE::ASSETS &&
                    price.subtype == toInt(E_CURRENCY_ATTR::GOLD_AND_DIAMOND) && limit < kNoDrawLimit);
}

// The draw type is read before close, and no member is touched after it. The pool is asked for
// again at the click, so the draw follows the view's current choice.
void DivtGetRewardsUI::buyAgain() {
    const int count = draw_.draw_type == DrawKind::Five ? TavernUI::TEM : TavernUI::ONE;
    close();
    TavernUI* tavern = tavernView();
    if (tavern && tavern->getCurChooseType() > 0) tavern->onBtnLuckClicked(tavern->getCurChooseType(), count);
}

void DivtGetRewardsUI::onClose() {
    Game.notify("DivtGetRewardsUI_close");
}
