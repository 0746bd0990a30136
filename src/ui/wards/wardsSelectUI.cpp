/*
 * Builds its list once, from the table rows of one direction. A row's button sends the chosen
 * material out as an event and then closes the view, so the view needs no knowledge of its
 * listeners.
 */
#include "ui/wards/wardsSelectUI.h"

#include "Game.h"
#include "engine/widget/Text.h"
#include "types/GlobalEvent.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/tool/ToolDB.h"
#include "ui/wards/WardsCom.h"
#include "util/common_util.h"

wardsSelectUI::wardsSelectUI(BaseCom* ctrler, LingbaoDirection direction) : UIer(ctrler), direction_(direction) {
    loadLayout("ui/wards/wardsSelectUI", ViewType::fullScr);
    onClick("btnClose", [this] { destroy(); });
    onClick("panShade", [this] { destroy(); });
    rows_.attach(at("scvList"), {at("row"), 10}, {this, &wardsSelectUI::fillRow});
    std::vector<ToolData> items;
    for (const LingbaoExchangeRow& row : LingbaoExchangeConfig) {
        // Looked up when the view opens, so the counts shown are those of that moment.
        if (row.type == direction_) items.push_back(Game.toolDB->getToolDataByTid(row.mertial));
    }
    rows_.setDataList(std::move(items));
}

void wardsSelectUI::fillRow(Node& row, const ToolData& item) {
    decorator::addToolAttr(row.at("cell"), {item.m_type, item.tool_tid, item.tool_num});
    auto& name = row.at<Text>("labName");
    name.setString(item.tool_name);
    changeColor(name, item.name_color);
    row.at<Text>("labHeld").setString(common_util::unitConvert(item.tool_num));
    // The tid is copied into the handler because `item` is a reference lent for this call, while
    // the tap comes later.
    onClick(row.at("btnSelect"), [this, tid = item.tool_tid] {
        Game.dispatchCustomEvent(GlobalEvent::ON_LINGBAO_SELECTED,
                                 LingbaoSelected{.tid = tid, .divt_id = tid, .event_type = direction_});
        destroy();
    });
}
