/*
 * Drives one exchange at a time, made of a row, a direction and a count. Switching direction,
 * choosing a material and an item update all end in refresh, which settles the row first and then
 * redraws both sides and resets the slider. The slider reports through showCount, which stores the
 * count that confirm sends. The selection view answers by a custom event, which is looked up in
 * the direction shown here.
 */
#include "ui/wards/exchangeUI.h"

#include "Game.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "protocol/item.h"
#include "types/GlobalEvent.h"
#include "ui/common/ComTipUI.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/common/widget_ext.h"
#include "ui/tool/ToolDB.h"
#include "ui/wards/WardsCom.h"
#include "ui/wards/WardsDB.h"

namespace {

using enum LingbaoDirection;

void showItem(Node& cell, int tid) {
    const ToolData item = Game.toolDB->getToolDataByTid(tid);
    decorator::addToolAttr(cell.at("cell"), {item.m_type, item.tool_tid, item.tool_num});
    auto& name = cell.at<Text>("labName");
    name.setString(item.tool_name);
    changeColor(name, item.name_color);
}

}  // namespace

exchangeUI::exchangeUI(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/wards/exchangeUI", ViewType::partScr);
    const std::vector<LingbaoExchangeRow> rows = Game.wardsDB->getLBList(LOW_TO_HIGH);
    if (!rows.empty()) row_ = rows.front();
    onClick("btnClose", [this] { destroy(); });
    onClick("btnDir1", [this] { switchTo(LOW_TO_HIGH); });
    onClick("btnDir2", [this] { switchTo(HIGH_TO_LOW); });
    onClick("panLeft", [this] { Game.wardsCom->openWardsSelectUI(direction_); });
    onClick("btnSelect", [this] { Game.wardsCom->openWardsSelectUI(direction_); });
    onClick("btnConfirm", [this] { confirm(); });
    refreshOn({cmd::ItemUpdate});
    listenCustomEvent(GlobalEvent::ON_LINGBAO_SELECTED, [this](const Event& event) {
        const auto& chosen = event.data.as<LingbaoSelected>();
        // A choice from a selection list opened with OTHER belongs to neither direction, so it
        // leaves the row alone.
        if (chosen.event_type == OTHER) return;
        row_ = Game.wardsDB->getLBData(chosen.tid, direction_);
        refresh();
    });
    refresh();
}

void exchangeUI::switchTo(LingbaoDirection direction) {
    direction_ = direction;
    refresh();
}

int64_t exchangeUI::greatestCount() const {
    // A rate of 0 would divide by zero below; such a row allows no exchange.
    if (row_.rate <= 0) return 0;
    const int64_t held = Game.toolDB->getToolNum(row_.mertial);
    // Composing spends `rate` items for one, so 10 held at rate 3 allow 3 exchanges. Breaking
    // spends one each time, so 10 held allow 10.
    return direction_ == LOW_TO_HIGH ? held / row_.rate : held;
}

void exchangeUI::refresh() {
    const std::vector<LingbaoExchangeRow> rows = Game.wardsDB->getLBList(direction_);
    // After a change of direction the old row's id is not in this list, and the first row takes
    // its place. After an item update the id is still there and the choice is kept.
    if (std::ranges::find(rows, row_.id, &LingbaoExchangeRow::id) == rows.end()) {
        row_ = rows.empty() ? LingbaoExchangeRow{} : rows.front();
    }
    showItem(at("panLeft"), row_.mertial);
    showItem(at("panRight"), row_.target);
    const std::string many = formatText("%s个低级", row_.rate);
    const bool up = direction_ == LOW_TO_HIGH;
    at<Text>("panDesc/txt1").setString(up ? many : "1个高级");
    at<Text>("panDesc/txt3").setString(up ? "1个高级" : many);
    const int64_t most = greatestCount();
    ComponentRender::renderSlider(at("picker"), {0, most, most}, {this, &exchangeUI::showCount});
    showCount(most);
    showAsTab(at<Button>("btnDir1"), up);
    showAsTab(at<Button>("btnDir2"), !up);
}

void exchangeUI::showCount(int64_t count) {
    count_ = count;
    const bool up = direction_ == LOW_TO_HIGH;
    // At rate 3 a count of 2 reads 6 and 2 when composing, 2 and 6 when breaking.
    const int64_t many = count * row_.rate;
    at<Text>("panLeft/labAmount").setString(std::to_string(up ? many : count));
    at<Text>("panRight/labAmount").setString(std::to_string(up ? count : many));
    at<Text>("labTotal").setString(std::to_string(up ? count : many));
    at<Button>("btnConfirm").changeEnabled(count > 0);
}

void exchangeUI::confirm() {
    if (count_ <= 0) {
        showComTip({.sTip = "数量不能为0", .sBtnName1 = "确定", .boBtn2NotVisible = true});
        return;
    }
    Game.wardsCom->reqToExchangeLB(row_.id, count_);
}
