/*
 * Small helpers for the item views: one fills a card, one picks the way an item is used, and the
 * others answer questions about chips and item kinds. They keep no state.
 */
#include "ui/tool/tool_views.h"

#include "Game.h"
#include "data/AttrCom.h"
#include "ui/common/text_ext.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"

namespace tool_views {

void showThing(Node& card, const AttrTriple& thing, CellTap tap) {
    const AttrFields fields = Game.attrCom->getAttrVal(thing);
    decorator::addToolAttr(card.at("cell"), thing, {.mode = tap});
    card.at<Text>("labName").setString(fields.name);
    changeColor(card.at<Text>("labName"), Game.attrCom->getNameColor(thing), ColorScheme::C2);
    card.at<Text>("labDesc").setString(fields.desc);
}

void useTool(const ToolData& tool) {
    // A special function wins over the batch question and gets the tid alone, not the stack or its
    // id.
    if (const ToolDB::UseFunc special = Game.toolDB->getUseToolFunc(tool.tool_tid)) return special(tool.tool_tid);
    if (tool.use_batch && tool.tool_num > 1) return Game.toolCom->openUseToolUI(tool.id);
    if (tool.id) Game.toolCom->reqToUseItemByID(*tool.id, 1);
}

AttrTriple composeCost(const ToolData& chips) {
    return chips.triple().withNum(chips.chip_compose.need);
}

// 25 chips at 10 each give 2; without a chip_compose the answer is 0 and nothing is divided.
int64_t possibleComposes(const ToolData& chips) {
    return chips.chip_compose ? chips.tool_num / chips.chip_compose.need : 0;
}

bool isTalismanSpirit(const ToolData& tool) {
    return ItemConfig.get(tool.tool_tid).is(E_TOOL_ATTENDANT_SUBTYPE::TALISMAN_SPIRIT);
}

}  // namespace tool_views
