/*
 * Holds the equipment dialogs: detail, choosing a piece for a slot, refining one piece or a whole
 * position, and decomposing. They read Game.equipDB and send requests through Game.equipCom; the
 * two refine views stay open and repaint on notifications, while the others close after a choice.
 * Two ways of naming a piece run through the code: a worn one goes by position and tid, one in the
 * bag by its id. Decomposing takes two steps, as EquipDecompose hands a list on to
 * EquipDecomposeTips, which sends the request.
 */
#include "ui/equip/equip_dialogs.h"

#include "Game.h"
#include "config/ColorConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "engine/widget/Text.h"
#include "protocol/player.h"
#include "types/AttendantType.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/equip/EquipCom.h"
#include "ui/equip/EquipDB.h"
#include "util/common_util.h"

namespace {

constexpr Color kEnough{85, 98, 147};
constexpr Color kShort{232, 3, 8};
// Each value is also part of widget names: 5 stands for "btn5" and "pancost5". A further value
// needs both nodes in the layout.
constexpr int kBatchLevels[] = {1, 5};

/// "攻击 +15", for each attribute above 0.
std::string describe(const AttrList& attributes) {
    // Also tells whether an entry was written yet, so that a skipped first attribute leaves no
    // leading separator.
    std::string text;
    for (const AttrTriple& attribute : attributes) {
        if (attribute.num > 0) text += formatText("%s%s +%d", text.empty() ? "" : "  ", Game.attrCom->getAttrData(attribute).name, attribute.num);
    }
    return text.empty() ? stringCfgCom.content("common_none") : text;
}

void showReadOnly(Node& cell, const EquipData& piece) {
    EquipCom::updateEquipItemPnl(cell, &piece);
    // Copies the piece, because the reference passed in need not outlive the call, while the
    // handler does.
    bindClickFunc(cell, {&cell, [piece] { Game.equipCom->openEquipDetailUI(piece, {}, true); }});
}

void showName(Text& label, const EquipData& piece) {
    label.setString(piece.lv > 0 ? formatText("%s+%d", piece.name, piece.lv) : piece.name);
    changeColor(label, ColorConfig.color(E_ROLE_ATTR_TYPE::EQUIP, piece.color), ColorScheme::C2);
}

}  // namespace

void showEquipSide(Node& side, const std::optional<EquipData>& piece, int slot) {
    Node& cell = side.at("panItem");
    piece ? showReadOnly(cell, *piece) : EquipCom::updateEquipItemPnl(cell, nullptr, slot);
    // Only the branch with a piece binds a handler, and an older one may remain on the cell;
    // disabling touch keeps an empty slot from opening it.
    cell.as<Widget>().setTouchEnabled(piece.has_value());
    showName(side.at<Text>("labName"), piece.value_or(EquipData{.name = EquipCom::getPosName(slot), .color = E_COLOR_TYPE::WHITE}));
    side.at<Text>("txtPower").setString(std::to_string(piece ? piece->power : 0));
    side.at<Text>("txtAttr").setString(describe(piece ? piece->total_attr : AttrList()));
}

void showEquipCost(Node& panel, const AttrTriple& cost) {
    decorator::initTinyIconAndTips(panel.at("imgIcon"), cost);
    panel.at<Text>("labOwnNum").setString(common_util::unitConvert(Game.getNum(cost)));
    // Colours the held amount only. EquipRefineAllUI replaces this colour afterwards, by its own
    // test.
    panel.at<Text>("labOwnNum").setTextColor(Game.checkEnough(cost) ? kEnough : kShort);
    panel.at<Text>("labNum").setString("/" + common_util::unitConvert(cost.num));
}

EquipDetailUI::EquipDetailUI(const EquipData& piece, std::optional<int> position, bool readOnly) {
    loadLayout("ui/equip/EquipDetailUI", ViewType::modal);
    EquipCom::updateEquipItemPnl(at("panItem"), &piece);
    showName(at<Text>("txtName"), piece);
    at<Text>("txtPos").setString(EquipCom::getPosName(piece.pos));
    at<Text>("txtBasePower").setString(std::to_string(piece.basepower));
    at<Text>("txtPower").setString(std::to_string(piece.power));
    at<Text>("txtBaseAttr").setString(describe(piece.base_attr));
    at<Text>("txtRefineAttr").setString(describe(piece.refine_attr));

    // Each button runs its action and then closes the view. The actions capture by value, since
    // the constructor's arguments are gone when a button is tapped. readOnly hides all four
    // buttons whatever else fits.
    const auto offer = [&](const char* button, bool fits, auto action) {
        at(button).setVisible(fits && !readOnly);
        onClick(button, [this, action] {
            action();
            destroy();
        });
    };
    offer("btnUp", true, [=] { Game.equipCom->openEquipRefineUI(piece, position); });
    // The position decides between the buttons: without one, the piece lies in the bag and can be
    // put to use; with one, it can be changed or taken off.
    offer("btnUse", !position, [] { Game.attendantCom->openAttendantDetailOnMain(toInt(E_ATTENDANT_DETAIL_TAB::EQUIP)); });
    offer("btnChange", position.has_value(), [=] { Game.equipCom->openEquipUseUI(*position, piece.pos); });
    offer("btnTakeoff", position.has_value(), [=] { Game.equipCom->reqOff(*position, {piece.tid}); });
}

CCEquipUseUI::CCEquipUseUI(int position, int slot) : position_(position) {
    loadLayout("ui/equip/CCEquipUseUI", ViewType::partScr);
    EquipList pieces = Game.equipDB->getEquipLst();
    std::erase_if(pieces, [slot](const EquipData& piece) { return piece.pos != slot; });
    // Compares power first, then colour, then id, each descending: power 300 in colour 2 comes
    // before power 200 in colour 5. The id settles ties, so the order does not vary between
    // openings.
    std::ranges::sort(pieces, std::greater(), [](const EquipData& piece) { return std::tie(piece.power, piece.color, piece.id); });
    // Judged before the worn piece is added, so the panel appears when the bag has nothing for the
    // slot, even if a worn piece makes up one row.
    at("panEmpty").setVisible(pieces.empty());
    // Goes in after sorting, which would otherwise move it down among stronger pieces.
    if (const WornEquipment worn = Game.equipDB->getDeployEquipListByIdx(position); worn.contains(slot)) pieces.insert(pieces.begin(), worn.at(slot));
    pieces_.attach(at("lv"), {at("row"), 6}, {this, &CCEquipUseUI::fillRow});
    pieces_.setDataList(pieces);
}

void CCEquipUseUI::fillRow(Node& row, const EquipData& piece) {
    showEquipSide(row, piece, piece.pos);
    // An id of 0 marks the worn piece, which the constructor put in front. It is taken off by its
    // tid, whereas a bag piece is put on by its id.
    const bool worn = piece.id == 0;
    row.at("btnUse").setVisible(!worn);
    row.at("btnTakeoff").setVisible(worn);
    onClick(row.at(worn ? "btnTakeoff" : "btnUse"), [=, this] {
        worn ? Game.equipCom->reqOff(position_, {piece.tid}) : Game.equipCom->reqWear(position_, {piece.id});
        destroy();
    });
}

EquipRefineUI::EquipRefineUI(const EquipData& piece, std::optional<int> position) : piece_(piece), position_(position) {
    loadLayout("ui/equip/EquipRefineUI", ViewType::partScr);
    onClick("btnRefine", &EquipRefineUI::refine);
    onNotify({cmd::EquipUpdate, cmd::EquipDeployUpdate, cmd::UpdatePlayerAttr}, &EquipRefineUI::updatePanel);
    updatePanel();
}

void EquipRefineUI::updatePanel() {
    // Takes over the current state, as piece_ is a copy that goes stale with each refinement. A
    // bag piece is found by id, a worn one by tid; if neither search matches, the last known copy
    // stays on show.
    if (const EquipData* inBag = Game.equipDB->getEquipById(piece_.id)) piece_ = *inBag;
    for (const auto& [slot, worn] : Game.equipDB->getDeployEquipListByIdx(position_.value_or(0))) {
        if (worn.tid == piece_.tid) piece_ = worn;
    }
    const bool highest = piece_.lv >= EquipDB::MaxLv();
    showEquipSide(at("panBefore"), piece_, piece_.pos);
    // The right side is built for the next level, level 7 for a piece at 6. At the highest level
    // it repeats the current one, so no level beyond MaxLv() is asked for.
    showEquipSide(at("panAfter"), EquipDB::makeEquipData(piece_.tid, highest ? piece_.lv : piece_.lv + 1), piece_.pos);
    at<Widget>("btnRefine").changeEnabled(!highest);
    at<Text>("txtTips").setString(EquipCom::checkAndGetDHLimitTips(piece_.lv));
    // No cost entry and an empty list are treated alike: the panel is hidden and front() is not
    // reached.
    const AttrList cost = EquipDB::getRefineCost(piece_.pos, piece_.lv).value_or(AttrList());
    at("panCost").setVisible(!cost.empty());
    if (!cost.empty()) showEquipCost(at("panCost"), cost.front());
}

void EquipRefineUI::refine() {
    // The level limit comes before the cost, so a piece held back by both gives the limit's tip.
    // An empty string means that no limit applies.
    if (const std::string limit = EquipCom::checkAndGetDHLimitTips(piece_.lv); !limit.empty()) return Game.tipMsg(limit);
    const std::optional<AttrList> cost = EquipDB::getRefineCost(piece_.pos, piece_.lv);
    // Tests the whole cost list, though the panel shows just its first entry.
    if (!cost || !Game.checkEnoughAndTips(*cost)) return;
    // piece_ is left alone here; the new level arrives through updatePanel after a notification.
    position_ ? Game.equipCom->reqRefine(*position_, {piece_.tid}) : Game.equipCom->reqRefineOne(piece_.id);
}

EquipRefineAllUI::EquipRefineAllUI(int position) : position_(position) {
    loadLayout("ui/equip/EquipRefineAllUI", ViewType::partScr);
    at<Text>("txtDesc").setString(stringCfgCom.contentfmt("equip_idx_fmt", position));
    for (const int levels : kBatchLevels) onClick("btn" + std::to_string(levels), [this, levels] { refine(levels); });
    onNotify({cmd::EquipDeployUpdate, cmd::UpdatePlayerAttr}, &EquipRefineAllUI::updatePanel);
    updatePanel();
}

void EquipRefineAllUI::updatePanel() {
    at<Text>("txtTips").setString(EquipCom::checkLstAndGetDHLimitTips(Game.equipDB->getDeployEquipListByIdx(position_)));
    for (const int levels : kBatchLevels) {
        // The batch has two parts that can differ: an empty cost means there is nothing to offer,
        // so button and price go; a cost without tids means there is a price but no piece can be
        // raised for it.
        const RefineBatch batch = EquipCom::calcRefineCostByIdx(position_, levels);
        Node& price = at("pancost" + std::to_string(levels));
        at<Widget>("btn" + std::to_string(levels)).changeEnabled(!batch.cost.empty());
        price.setVisible(!batch.cost.empty());
        if (batch.cost.empty()) continue;
        showEquipCost(price, batch.cost.front());
        // Must follow showEquipCost, which sets its own colour. Here the colour tells whether the
        // batch raises at least one piece, not whether the shown price is covered.
        price.at<Text>("labOwnNum").setTextColor(batch.tids.empty() ? kShort : kEnough);
    }
}

void EquipRefineAllUI::refine(int levels) {
    // Calculated anew at the tap, so the request uses what is worn and held now. Without tids the
    // call below tells the player what is lacking.
    const RefineBatch batch = EquipCom::calcRefineCostByIdx(position_, levels);
    if (!batch.tids.empty()) return Game.equipCom->reqRefine(position_, batch.tids);
    Game.checkEnoughAndTips(batch.cost);
}

EquipDecompose::EquipDecompose(const EquipList& all, const EquipList& better, const EquipList& rest) {
    constexpr int kCellsInRow = 4;
    loadLayout("ui/equip/EquipDecompose", ViewType::partScr);
    pieces_.attach(at("lv"), {at("panItem")}, {this, [](Node& cell, const EquipData& piece) { showReadOnly(cell, piece); }}, kCellsInRow);
    pieces_.setDataList(better);
    // Shows just the better pieces, but the buttons act on the other two lists: one passes on all,
    // the other the rest. With an empty list the tap merely closes the view.
    for (const auto& [button, chosen] : {std::pair{"btnDescompose", all}, {"btnKeep", rest}}) {
        onClick(button, [this, pieces = chosen] {
            if (!pieces.empty()) Game.equipCom->openEquipDescomposeTipsUI(pieces);
            destroy();
        });
    }
}

EquipDecomposeTips::EquipDecomposeTips(const EquipList& pieces) {
    loadLayout("ui/equip/EquipDecomposeTips", ViewType::partScr);
    // The reward is worked out from the pieces given to the constructor, the same ones whose ids
    // are sent on confirmation.
    decorator::fillCells(at("panRewards"), at("cell"), EquipDB::calcEquipLstDecomposeAward(pieces));
    std::vector<int64_t> ids;
    for (const EquipData& piece : pieces) ids.push_back(piece.id);
    onClick("btnDescompose", [this, ids] {
        Game.equipCom->reqDecompose(ids);
        destroy();
    });
}
