#include "ui/hud/FuncList.h"

#include "Game.h"
#include "config/FuncListConfig.h"
#include "data/GameSystemCom.h"
#include "engine/action/Actions.h"
#include "engine/widget/ListView.h"
#include "types/HudType.h"
#include "ui/common/CheckBoxBinding.h"
#include "ui/common/display.h"
#include "ui/hud/FuncEntry.h"

namespace {

constexpr size_t kCellsInRow = 6;
constexpr double kCellPitch = 114;
constexpr double kRowHeight = 91;
constexpr double kSlideTime = 0.2;
constexpr double kToggleRoom = 50;
/// Between a row's first cell and what stands to its left, on the screen.
constexpr double kClearance = 6;

std::vector<int> shownEntries() {
    std::vector<int> shown;
    for (const FuncListRow& entry : FuncListConfig) {
        if (Game.gameSystemCom->isShowEntry(entry.gamesystem_id, entry.id)) shown.push_back(entry.id);
    }
    std::ranges::stable_sort(shown, {}, [](int id) { return FuncListConfig.at(id).order; });
    return shown;
}

}  // namespace

FuncList::FuncList(Node& panel, Node& rowModel)
    : Component(panel), list_(panel.at<ListView>("lv")), rowModel_(rowModel) {
    list_->storeOriginalSize();
    list_->onScroll({this, [this](ScrollEvent) { showRowsInView(); }});
    CheckBoxBinding::of(panel.at<CheckBox>("cb")).onEvent({this, &FuncList::onCbClicked});
    // The seven-day entries stand while the event runs, which each of its records may end.
    for (const std::string_view name :
         {GlobalEvent::on_system_state_update, GlobalEvent::ON_RCG_SUCCESS, GlobalEvent::ON_SEVEN_REFRESH}) {
        panel.listenCustomEventWithSceneGraphPriority(name, {this, [this] { initLv(); }});
    }
    const auto followScreen = [this] {
        list_->setPositionX(restingX(node().at<CheckBox>("cb").isSelected()));
        initLv();
    };
    panel.listenCustomEventWithSceneGraphPriority(EngineEvent::ScreenResized, {this, followScreen});
    const auto onNotify = [this](const Event& event) {
        if (event.data.value().toString() == HudTopic::Activity) initLv();
    };
    panel.listenCustomEventWithSceneGraphPriority(GlobalEvent::NOTIFY_HUD, {this, onNotify});
}

Rect FuncList::unfoldedBox() const {
    // The rows are shaped for where the list shows, whether it stands there, slides or lies folded away: unfolding only
    // slides it back.
    Rect box = list_->getGlobalFixedBoundingBox();
    const Node& panel = *list_->getParent();
    const double y = list_->getPositionY();
    box.x +=
        panel.convertToWorldSpace({restingX(false), y}).x - panel.convertToWorldSpace({list_->getPositionX(), y}).x;
    return box;
}

size_t FuncList::cellsBeside(const std::vector<Rect>& keepOut, size_t row) const {
    // The list's top and right edge stay where the layout puts them; its height follows its rows.
    const Rect list = unfoldedBox();
    const double scale = list_->getContentWidth() > 0 ? list.width / list_->getContentWidth() : 1;
    const double top = list.top();
    const double rowTop = top - double(row) * (kRowHeight + list_->getItemsMargin()) * scale;
    const Rect band{list.right() - double(kCellsInRow) * kCellPitch * scale, rowTop - kRowHeight * scale,
                    double(kCellsInRow) * kCellPitch * scale, kRowHeight * scale};
    double room = band.width;
    for (const Rect& box : keepOut) {
        if (box.intersection(band).isEmpty()) continue;
        room = std::min(room, std::max(0.0, band.right() - box.right() - kClearance));
    }
    return std::min(kCellsInRow, size_t(room / (kCellPitch * scale) + 1e-6));
}

std::vector<size_t> FuncList::roomOfRows() const {
    const std::vector<Rect> keepOut = keepOut_ ? keepOut_() : std::vector<Rect>{};
    // The list grows with its rows up to its height in the layout; a row that finds no room ends it sooner.
    const Size original = list_->getOriginalSize().value_or(list_->getContentSize());
    const double pitch = kRowHeight + list_->getItemsMargin();
    const auto most = size_t((original.height + list_->getItemsMargin()) / pitch);
    std::vector<size_t> room;
    for (size_t row = 0; row < most; ++row) {
        // No row holds more than the one above it: a row scrolled up stands where that one stood.
        const size_t cells = std::min(cellsBeside(keepOut, row), room.empty() ? kCellsInRow : room.back());
        if (cells == 0) break;
        room.push_back(cells);
    }
    return room;
}

std::vector<size_t> FuncList::rowShape(size_t entries) const {
    std::vector<size_t> room = roomOfRows();
    // Where not even one cell clears them, the first row still holds one, and the rest scroll through it.
    if (room.empty()) room.push_back(1);
    // A row that scrolls into view stands where the narrowest row in view, the last, stands.
    const size_t narrowest = room.back();
    std::vector<size_t> shape;
    for (size_t left = entries, row = 0; left > 0; ++row) {
        shape.push_back(std::min(left, row < room.size() ? room[row] : narrowest));
        left -= shape.back();
    }
    return shape;
}

void FuncList::initLv() {
    const std::vector<int> entries = shownEntries();
    const std::vector<size_t> shape = rowShape(entries.size());
    // Cells keep their places while the rows before theirs and their own row's start are as they were.
    size_t kept = 0;
    for (size_t row = 0, first = 0; row < shape.size(); first += shape[row++]) {
        size_t had = 0;
        for (size_t at = first; at < cells_.size() && rowOf_[at] == row; ++at) ++had;
        kept = first + std::min(had, shape[row]);
        if (had != shape[row]) break;
    }
    kept = std::min(kept, cells_.size());
    while (cells_.size() > kept) removeLastCell();
    for (size_t row = 0, first = 0; row < shape.size(); first += shape[row++]) {
        for (size_t at = first; at < first + shape[row]; ++at) {
            if (at < cells_.size()) continue;
            addCell(at == first);
            rowOf_.back() = row;
        }
    }
    for (size_t place = 0; place < entries.size(); ++place) {
        cells_[place]->component<FuncEntry>().refreshCell(entries[place]);
        if (place > 0 && rowOf_[place] == rowOf_[place - 1]) continue;
        const auto inRow = double(shape[rowOf_[place]]);
        cells_[place]->getParent()->setContentSize({inRow * kCellPitch, kRowHeight});
    }
    rowsInView_ = std::max<size_t>(1, std::min(roomOfRows().size(), shape.size()));
    const double height = double(rowsInView_) * kRowHeight + double(rowsInView_ - 1) * list_->getItemsMargin();
    for (const Ref<Widget>& row : list_->getItems()) {
        for (const Ref<Node>& cell : row->getChildren()) cell->setVisible(true);
    }
    list_->handleResize(Size{list_->getContentWidth(), shape.empty() ? 0 : height});
    list_->setTouchEnabled(shape.size() > rowsInView_);
    showRowsInView();
}

void FuncList::showRowsInView() {
    const Rect window = list_->getGlobalFixedBoundingBox();
    for (const Ref<Widget>& row : list_->getItems()) {
        const Rect box = row->getGlobalFixedBoundingBox();
        const bool inView = box.y >= window.y - 1 && box.top() <= window.top() + 1;
        for (const Ref<Node>& cell : row->getChildren()) cell->setVisible(inView);
    }
}

void FuncList::addCell(bool startsRow) {
    if (startsRow) {
        const Ref<Widget> row = rowModel_->deepClone<Widget>();
        row->setName("entryRow");
        row->setTag(int(list_->getItems().size()) + 1);
        list_->appendItemAndResize(row);
        cells_.push_back(row->at("cell"));
        rowOf_.push_back(0);
        return;
    }
    Node& previous = *cells_.back();
    Node& cell = previous.getParent()->add(rowModel_->at("cell").clone());
    cell.setPositionX(previous.getPositionX() + kCellPitch);
    cells_.push_back(cell);
    rowOf_.push_back(rowOf_.back());
}

void FuncList::removeLastCell() {
    Node& cell = *cells_.back();
    const bool startsRow = cells_.size() == 1 || rowOf_[rowOf_.size() - 2] != rowOf_.back();
    cells_.pop_back();
    rowOf_.pop_back();
    startsRow ? list_->removeChildAndResize(*cell.getParent()) : cell.removeFromParent();
}

double FuncList::restingX(bool folded) const {
    return display::width() + (folded ? list_->getContentWidth() : -kToggleRoom);
}

void FuncList::onCbClicked(CheckBox& toggle, bool folded) {
    toggle.setTouchEnabled(false);
    list_->runSeq({act::moveTo(kSlideTime, {restingX(folded), list_->getPositionY()}),
                   act::call({&toggle, [&toggle] { toggle.setTouchEnabled(true); }})});
}
