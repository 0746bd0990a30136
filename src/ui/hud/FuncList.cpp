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
    CheckBoxBinding::of(panel.at<CheckBox>("cb")).onEvent({this, &FuncList::onCbClicked});
    // The seven-day entries stand while the event runs, which each of its records may end.
    for (const std::string_view name :
         {GlobalEvent::on_system_state_update, GlobalEvent::ON_RCG_SUCCESS, GlobalEvent::ON_SEVEN_REFRESH}) {
        panel.listenCustomEventWithSceneGraphPriority(name, {this, [this] { initLv(); }});
    }
    const auto followScreen = [this] { list_->setPositionX(restingX(node().at<CheckBox>("cb").isSelected())); };
    panel.listenCustomEventWithSceneGraphPriority(EngineEvent::ScreenResized, {this, followScreen});
    const auto onNotify = [this](const Event& event) {
        if (event.data.value().toString() == HudTopic::Activity) initLv();
    };
    panel.listenCustomEventWithSceneGraphPriority(GlobalEvent::NOTIFY_HUD, {this, onNotify});
}

void FuncList::initLv() {
    const std::vector<int> entries = shownEntries();
    while (cells_.size() < entries.size()) addCell();
    while (cells_.size() > entries.size()) removeLastCell();
    for (size_t place = 0; place < entries.size(); ++place) {
        cells_[place]->component<FuncEntry>().refreshCell(entries[place]);
        if (place % kCellsInRow != 0) continue;
        const auto inRow = double(std::min(kCellsInRow, entries.size() - place));
        cells_[place]->getParent()->setContentSize({inRow * kCellPitch, kRowHeight});
    }
    list_->handleResize();
}

void FuncList::addCell() {
    if (cells_.size() % kCellsInRow == 0) {
        const Ref<Widget> row = rowModel_->deepClone<Widget>();
        row->setName("entryRow");
        row->setTag(int(cells_.size() / kCellsInRow) + 1);
        list_->appendItemAndResize(row);
        return cells_.push_back(row->at("cell"));
    }
    Node& previous = *cells_.back();
    Node& cell = previous.getParent()->add(rowModel_->at("cell").clone());
    cell.setPositionX(previous.getPositionX() + kCellPitch);
    cells_.push_back(cell);
}

void FuncList::removeLastCell() {
    Node& cell = *cells_.back();
    cells_.pop_back();
    cells_.size() % kCellsInRow == 0 ? list_->removeChildAndResize(*cell.getParent()) : cell.removeFromParent();
}

double FuncList::restingX(bool folded) const {
    return display::width() + (folded ? list_->getContentWidth() : -kToggleRoom);
}

void FuncList::onCbClicked(CheckBox& toggle, bool folded) {
    toggle.setTouchEnabled(false);
    list_->runSeq({act::moveTo(kSlideTime, {restingX(folded), list_->getPositionY()}),
                   act::call({&toggle, [&toggle] { toggle.setTouchEnabled(true); }})});
}
