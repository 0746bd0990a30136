/*
 * Shows the bag as a grid of reused cells under four tabs, one of which shows the equipment bag
 * instead. `setCurState` sets the page and calls `drawGrid`, which takes a sorted copy of the
 * stacks, sizes the grid, blanks cells, fills the first ones at once and leaves the rest to the
 * grid's update. The cells below `filled_` show the entries of `stacks_` with the same index. A
 * bag change takes the same path, but without the jump to the top.
 */
#include "ui/tool/toolUI.h"

#include "Game.h"
#include "config/TalismanCombineMap.h"
#include "engine/layout/Placement.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/equip.h"
#include "types/GlobalEvent.h"
#include "ui/common/GuideKeys.h"
#include "ui/common/decorator.h"
#include "ui/common/radioUtil/RadioDecorator.h"
#include "ui/equip/EquipDB.h"
#include "ui/equip/EquipToolUI.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"
#include "util/component/RecycledRows.h"

namespace {

// On a phone; a wider screen takes a cell more for each stride that it has room for.
constexpr int kColumns = 5;
constexpr double kCellStride = 120;
constexpr int kMinRows = 9;
constexpr double kLateCellsPerSecond = 50;
// Only printed beside the number of stacks; nothing here limits the bag to it.
constexpr int kCapacity = 300;
constexpr int kTeardownRows = 100;

struct Tab {
    const char* name;
    E_BAG_PAGE page;
};
constexpr Tab kTabs[] = {{"tab1", E_BAG_PAGE::ATTENDANT},
                         {"tab2", E_BAG_PAGE::PELLET},
                         {"tab3", E_BAG_PAGE::CHIP},
                         {"tab4", E_BAG_PAGE::OTHER}};

/// A tab's dot tells of what the tab shows. So the fourth tab asks of page 3, the page it selects, and not of catalogue
/// page 4, whose one item, the equipment bag's extension 10480, has no composition: its dot would never light,
/// while a compose-ready item among those that the tab shows would light none.
bool hasDot(E_BAG_PAGE page) {
    if (page == E_BAG_PAGE::CHIP) return Game.equipDB->checkEquipToolRedDot();
    if (page == E_BAG_PAGE::ATTENDANT && Game.toolDB->checkHasTalismanCanCombine()) return true;
    return Game.toolDB->checkCanComposeRed(page);
}

void showMarks(Node& marks, const ToolData& stack) {
    const int tid = stack.tool_tid;
    const TalismanCombine* talisman = TalismanCombineMap.find(tid);
    // Talisman pieces are measured against their own table, not by `checkToolsComposeRed`. Once
    // enough of them are held, the compose mark takes the place of the use mark.
    const bool composes = talisman ? stack.tool_num >= talisman->count : Game.toolDB->checkToolsComposeRed(tid);
    marks.setVisible(stack.use_in_bag || ToolDB::isShowComposeInBag(tid));
    marks.at("markCompose").setVisible(composes);
    marks.at("markUse").setVisible(ItemConfig.get(tid).use_mark != 0 && !(talisman && composes));
}

/// Gives the row `columns` cells, each in the middle of its equal share of the row.
void spreadCells(Node& row, int columns) {
    Node& first = row.at("cell1");
    for (int column = 1; column <= columns; ++column) {
        const std::string name = formatText("cell%d", column);
        Node* cell = row.find(name);
        if (!cell) {
            cell = &row.add(first.deepClone());
            cell->setName(name);
        }
        // With 5 columns the middles are at 0.1, 0.3, 0.5, 0.7 and 0.9 of the width.
        cell->component<Placement>().axes[kAxisX].position = Length{(column - 0.5) / columns};
    }
    row.refreshLayout();
}

void clearCell(Widget& cell) {
    cell.setTouchEnabled(false);
    cell.setTag(0);
    // Hidden and not removed, so that `fillCell` can use the same contents again.
    cell.setChildrenVisible(false);
}

}  // namespace

toolUI::toolUI(E_BAG_PAGE page) {
    loadLayout("ui/tool/toolUI");
    grid_ = at<ListView>("listTools");
    itemModel_ = at("item");
    columns_ = cellsAcross(kColumns, grid_->getContentWidth(), kCellStride);
    // Has to happen before the first grid is drawn, as `cellAt` expects `columns_` cells in a row.
    if (columns_ > kColumns) spreadCells(grid_->at("row"), columns_);
    RadioDecorator::decorate(at("panTabs"), {.callback = {this, [this](CheckBox& tapped) {
                                                              for (const Tab& tab : kTabs) {
                                                                  if (tapped.getName() == tab.name)
                                                                      setCurState(tab.page);
                                                              }
                                                          }}});
    onNotify({cmd::ItemUpdate}, &toolUI::onBagChanged);
    onNotify({cmd::EquipBag, cmd::EquipUpdate, GlobalEvent::ON_COMPOSE_NUM_CHANGE}, &toolUI::refreshDots);
    setCurState(page);
}

void toolUI::setCurState(E_BAG_PAGE page) {
    page_ = page;
    showEquipBag(page == E_BAG_PAGE::CHIP);
    if (!showsEquipBag_) {
        drawGrid(Drawing::newPage);
        grid_->jumpToTop();
    }
    refreshState();
}

void toolUI::showEquipBag(bool shown) {
    showsEquipBag_ = shown;
    at("panCommon").setVisible(!shown);
    at("panBottom").setVisible(!shown);
    // Built on the first visit to the tab, and from then on only shown or hidden.
    if (shown && !equipBag_) equipBag_ = emplace<EquipToolUI>();
    if (equipBag_) equipBag_->setVisible(shown);
}

void toolUI::onBagChanged() {
    // The grid is hidden on this page, but the count and the dots can still change.
    if (page_ != E_BAG_PAGE::CHIP) drawGrid(Drawing::bagChanged);
    refreshState();
}

void toolUI::destroy(Task closed) {
    if (isDirty()) return closed();
    beginSlowClose();
    hide();
    // The update must stop first: a late fill would ask `cellAt` for rows that are being taken
    // away. The base class's `destroy` is left to the callback of the removal.
    grid_->unscheduleUpdate();
    grid_->removeAllItemsByFrame(kTeardownRows, {this, [this, closed] { UIer::destroy(closed); }});
}

Node* toolUI::seekGuideWidget(std::string_view path) {
    const std::optional<int> id = guideKeyNumber(path, "item");
    if (!id) return UIer::seekGuideWidget(path);
    if (showsEquipBag_) return nullptr;
    // Only the filled cells are searched, as one beyond them does not show its stack yet.
    for (int i = 0; i < filled_; ++i) {
        if (stacks_[size_t(i)].tool_tid == *id) return &cellAt(i);
    }
    return nullptr;
}

// ---- The grid

void toolUI::drawGrid(Drawing drawing) {
    stacks_ = Game.toolDB->getToolListByPage(page_);
    const int count = int(stacks_.size());
    // Rounded up to whole rows, and at least 9 unless the page is empty: with 5 columns, 12 stacks
    // need 3 rows and get 9, and 47 get 10.
    const int rows = count == 0 ? 0 : std::max((count + columns_ - 1) / columns_, kMinRows);
    grid_->setVisible(count > 0);
    while (grid_->getItemCount() < rows) grid_->pushBackDefaultItem();
    while (drawing == Drawing::newPage && grid_->getItemCount() > rows) grid_->removeLastItem();

    // A waiting cell must not go on showing the page before.
    const int firstBlank = drawing == Drawing::newPage ? std::min(count, cellsAtOnce()) : count;
    // Runs to the end of the last row, which also covers the surplus rows that a bag change leaves
    // in place.
    for (int i = firstBlank; i < grid_->getItemCount() * columns_; ++i) clearCell(cellAt(i));
    filled_ = 0;
    fillCellsUpTo(cellsAtOnce());
    fillLateCells(drawing);
}

void toolUI::fillLateCells(Drawing drawing) {
    // Shared, because the callback cannot change what it captures by value, and the sum must last
    // from one update to the next.
    const auto elapsed = std::make_shared<double>(0);
    grid_->scheduleUpdate({this, [=, this](double dt) {
                               const int all = int(stacks_.size());
                               *elapsed += dt;
                               // Half a second makes 25 more cells due. After a bag change the
                               // next update fills all of them instead, since the waiting cells
                               // still show their old contents.
                               const int due = cellsAtOnce() + int(*elapsed * kLateCellsPerSecond);
                               fillCellsUpTo(drawing == Drawing::newPage ? due : all);
                               if (filled_ == all) grid_->unscheduleUpdate();
                           }});
}

void toolUI::fillCellsUpTo(int count) {
    // Goes on from where the last call stopped, and never past the end of `stacks_`.
    for (; filled_ < std::min(count, int(stacks_.size())); ++filled_) fillCell(cellAt(filled_), stacks_[filled_]);
}

Widget& toolUI::cellAt(int index) const {
    // With 5 columns, index 12 is the third cell of the third row.
    return grid_->getItem(index / columns_)->getChildren()[size_t(index % columns_)]->as<Widget>();
}

void toolUI::fillCell(Widget& cell, const ToolData& stack) {
    // A slot gets its contents only when it is first filled, which keeps a full bag quick to open.
    Node& item = cell.getChildren().empty() ? cell.add(itemModel_->deepClone()) : *cell.getChildren().front();
    // Needed for a cell that `clearCell` has blanked.
    item.show();
    decorator::addToolAttr(item, stack.triple(), {.mode = CellTap::none});
    showMarks(item.at("panMarks"), stack);
    cell.setTag(stack.tool_tid);
    cell.keepTouchHightLight();
    // Keeps the id and not the stack: the tap looks it up afresh, and does nothing if the stack is
    // gone.
    onClick(cell, [id = stack.id.value_or(0)] {
        if (const ToolData* held = Game.toolDB->getToolDataById(id)) Game.toolCom->openToolDetailUI(*held);
    });
    cell.setTouchEnabled(true);
}

// ---- Around the grid

void toolUI::refreshState() {
    auto& tabs = at("panTabs").component<RadioDecorator>();
    const Tab* current = std::ranges::find(kTabs, page_, &Tab::page);
    // A page without a tab of its own leaves no tab selected.
    if (current == std::end(kTabs)) {
        tabs.clearFocus();
    } else {
        tabs.setRadioSelected(at<CheckBox>(current->name), false);
    }
    at("panEmpty").setVisible(stacks_.empty());
    // Counts the stacks of the whole bag, not those of this page.
    at<Text>("labCount").setString(formatText("%d/%d", Game.toolDB->getToolListCount(), kCapacity));
    refreshDots();
}

void toolUI::refreshDots() {
    for (const Tab& tab : kTabs) at(tab.name).at("imgRed").setVisible(hasDot(tab.page));
}
