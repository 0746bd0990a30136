// What the catalogue says of an item, held or not.
#include "config/BaseAttendantConfig.h"
#include "ui/tool/ToolDB.h"

// Joins the stack's own data with its row of the catalogue. The record's colour, if it has one,
// wins over the row's.
ToolData ToolDB::parseToolData(const ItemRecord& record) {
    const ItemRow& item = ItemConfig.get(record.tid);
    return {.id = record.id,
            .tool_tid = record.tid,
            .tool_num = record.num,
            .color = record.color.value_or(item.color),
            .attr_list = record.attr_list,
            .time_can_use = record.time_can_use,
            .tool_type = item.type,
            .tool_subtype = item.subtype,
            .page = item.page,
            .order = item.sort,
            .tool_name = item.name,
            .tool_desc = item.desc,
            .icon = getToolIcon(record.tid),
            .condition = item.condition,
            .gain_type = item.gain_type,
            .related_tool = item.related_tool,
            .related_shop_id = item.related_shop_id,
            .effect = item.effect,
            .effect_param = item.effect_param,
            .chip_compose = item.chip_compose,
            .name_color = item.nameColor(),
            .quality_icon = item.qualityIcon(),
            .use_in_bag = isCanUseInBag(record.tid),
            .use_batch = isCanUseBatch(record.tid),
            .batch_min = isBatchMin(record.tid)};
}

std::string ToolDB::getToolName(int tid) {
    return ItemConfig.get(tid).name;
}

std::string ToolDB::getToolIcon(int tid) {
    return ItemConfig.path(tid, &ItemRow::iconPath);
}

Color ToolDB::getToolNameColor(int tid) {
    return ItemConfig.get(tid).nameColor();
}

std::string ToolDB::getToolColorIcon(int tid) {
    return ItemConfig.get(tid).qualityIcon();
}

bool ToolDB::isCanUseInBag(int tid) {
    return ItemConfig.get(tid).use_in_bag == 1;
}

// `usebatch` answers two questions: 0 is no batch, 1 is batch with `isBatchMin`, and anything
// higher is batch without it.
bool ToolDB::isCanUseBatch(int tid) {
    return ItemConfig.get(tid).usebatch > 0;
}

bool ToolDB::isBatchMin(int tid) {
    return ItemConfig.get(tid).usebatch == 1;
}

bool ToolDB::isShowComposeInBag(int tid) {
    return ItemConfig.get(tid).show_merge == 1;
}

// False without a recipe. With a need of 10, a count of 10 will do and 9 will not.
bool ToolDB::isEnoughToCompose(int tid, int64_t count) {
    const ChipCompose& compose = ItemConfig.get(tid).chip_compose;
    return compose && compose.need <= count;
}

// The kind is tested first, so the tid is looked up as an item only when it is one.
bool ToolDB::isAttendantCard(int tid, E_ROLE_ATTR_TYPE kind) {
    return kind == E_ROLE_ATTR_TYPE::TOOL && ItemConfig.get(tid).is(E_TOOL_ATTENDANT_SUBTYPE::CARD);
}

bool ToolDB::checkIsTalismanChip(int tid) {
    return ItemConfig.get(tid).is(E_TOOL_ATTENDANT_SUBTYPE::TALISMAN_CHIP);
}

// Only the first effect counts: it must be of type ATTENDANT, and its subtype is the attendant's
// id.
int ToolDB::getCardToAttendantId(int tid) {
    const AttrList& gifts = ItemConfig.get(tid).effect_param;
    return !gifts.empty() && gifts.front().type == E_ROLE_ATTR_TYPE::ATTENDANT ? gifts.front().subtype : 0;
}

// Takes two steps: the recipe's target is the card that the chips make, and that card's first
// effect names the attendant. Without a recipe the answer is 0.
int ToolDB::getChipToAttendantId(int tid) {
    const ChipCompose& compose = ItemConfig.get(tid).chip_compose;
    return compose ? getCardToAttendantId(compose.target.subtype) : 0;
}

// Tried as a card first; a 0 from that means it is no attendant card, and only then is it tried as
// a chip.
int ToolDB::getItemToAttendantId(int tid) {
    const int ofCard = getCardToAttendantId(tid);
    return ofCard > 0 ? ofCard : getChipToAttendantId(tid);
}

// Goes the other way, from the attendant to its chip and from the chip's recipe to the card.
int ToolDB::getAttendantCardId(int attendantTid) {
    return ItemConfig.get(BaseAttendantConfig.get(attendantTid).chip_id).chip_compose.target.subtype;
}

int ToolDB::getCardToTalismanId(int tid) {
    const AttrList& gifts = ItemConfig.get(tid).effect_param;
    return gifts.empty() ? 0 : gifts.front().subtype;
}

// The same two steps as from a chip to an attendant, here by way of the talisman's card.
int ToolDB::getTalismanIdByChipId(int tid) {
    const ChipCompose& compose = ItemConfig.get(tid).chip_compose;
    return compose ? getCardToTalismanId(compose.target.subtype) : 0;
}
