/*
 * Shows the equipment in each slot of one line-up position, with tabs to move between positions.
 * updatePanel is the single way to redraw: it rebuilds worn_ first, and the slots, attributes and
 * click handlers then work from that map. The player's own pieces come from the equipment data,
 * another player's from the attendant data, and own_ chooses between them. Buttons send requests
 * or open other screens without editing worn_; the notifications registered in the constructor
 * bring the redraw.
 */
#include "ui/equip/CCEquipDeployUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/GameSystemCom.h"
#include "engine/widget/Text.h"
#include "protocol/player.h"
#include "types/GlobalEvent.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/TalentUI.h"
#include "ui/common/ComContentUI.h"
#include "ui/equip/EquipCom.h"
#include "ui/equip/EquipDB.h"
#include "util/table_util.h"
#include "util/view_util.h"

CCEquipDeployUI::CCEquipDeployUI(int position, bool showControls) : position_(position), own_(showControls) {
    loadLayout("ui/equip/CCEquipDeployUI");
    storeViewType(ViewType::pageScr);
    for (int slot = 1; slot <= EquipDB::kSlots; ++slot)
        onClick("panItem_" + std::to_string(slot), [this, slot] { onClickEquip(slot); });
    for (int each = 1; each <= EquipDB::MaxDeployPos; ++each) {
        onClick("panIdx_" + std::to_string(each), [this, each] {
            position_ = each;
            updatePanel();
        });
    }
    onClick("btnOneKeyEquip", &CCEquipDeployUI::wearTheBest);
    onClick("btnOneKeyRefine", [this] {
        // A non-empty text is the reason why refining is not possible now; it is shown instead of
        // opening the screen.
        if (const std::string limit = EquipCom::checkLstAndGetDHLimitTips(worn_); !limit.empty())
            return Game.tipMsg(limit);
        Game.equipCom->openEquipRefineAllUI(position_);
    });
    onClick("btnOnekeyOff", [this] {
        // Takes off everything at once, naming the pieces by tid, as worn_ stood at the last
        // redraw.
        std::vector<int> tids;
        for (const auto& [slot, piece] : worn_) tids.push_back(piece.tid);
        Game.equipCom->reqOff(position_, tids);
    });
    onClick("btnGodEquip", [this] { Game.equipCom->openEquipGodUpgradePnl(position_); });
    onClick("btnHelp", [] { common_util::openComContentUI({stringCfgCom.content("equip_help")}); });
    onNotify({cmd::EquipDeployUpdate, cmd::EquipOff, cmd::EquipRefine, cmd::EquipUpstep, cmd::UpdatePlayerAttr,
              GlobalEvent::EQUIP_UPDATE},
             &CCEquipDeployUI::updatePanel);
    updatePanel();
}

void CCEquipDeployUI::updatePanel() {
    worn_ = own_ ? Game.equipDB->getDeployEquipListByIdx(position_) : WornEquipment();
    // The other player's pieces come as a plain list for each position, so they are keyed here by
    // their slot. A position missing from that data leaves worn_ empty, and all slots are drawn as
    // empty.
    if (const auto& others = Game.attendantCom->getOtherEquipList(); !own_ && others && others->contains(position_)) {
        for (const EquipData& piece : others->at(position_)) worn_[piece.pos] = piece;
    }
    for (int slot = 1; slot <= EquipDB::kSlots; ++slot)
        EquipCom::updateEquipItemPnl(at("panItem_" + std::to_string(slot)), table_util::findIn(worn_, slot), slot);
    showPositions();
    showAttributes();

    const EquipRedDots dots = Game.equipDB->getDeployRedDot(position_);
    for (const char* button : {"btnOneKeyEquip", "btnGodEquip"}) at(button).setVisible(own_);
    // Refining and taking off need at least one piece, so these two buttons are also hidden while
    // the position is empty.
    for (const char* button : {"btnOneKeyRefine", "btnOnekeyOff"}) at(button).setVisible(own_ && !worn_.empty());
    at("btnOneKeyEquip/imgRed").setVisible(dots.equip);
    at("btnOneKeyRefine/imgRed").setVisible(dots.refine);
    at("btnGodEquip/imgRed").setVisible(dots.god);
}

void CCEquipDeployUI::showPositions() {
    at<Text>("labName").setString(stringCfgCom.contentfmt("equip_idx_fmt", position_));
    for (int position = 1; position <= EquipDB::MaxDeployPos; ++position) {
        Node& tab = at("panIdx_" + std::to_string(position));
        const bool open = EquipDB::isPositionOpen(position);
        tab.at("imgSel").setVisible(position == position_);
        tab.at("imgIdx").setVisible(open);
        tab.at("panLock").setVisible(!open);
        // A dot appears only on the player's own positions, and only on open ones, so a locked tab
        // never asks for attention.
        tab.at("imgRed").setVisible(own_ && open && Game.equipDB->getDeployRedDot(position).any());
        if (!open)
            tab.at<Text>("labCondition")
                .setString(Game.gameSystemCom->getSystemOpenConditionStr(*EquipDB::systemOfPosition(position), true));
    }
}

void CCEquipDeployUI::showAttributes() {
    AttrList total;
    // Adds up the attributes of all pieces before anything is shown, so the power is worked out
    // from the total. With no attributes the power panel is hidden.
    for (const auto& [slot, piece] : worn_) EquipDB::addTo(total, piece.total_attr);
    std::vector<rec_attr> values;
    for (const AttrTriple& attribute : total)
        values.push_back({.subtype = attribute.subtype, .value = double(attribute.num)});
    showAttendantAttrs(at("panAttr"), values);
    at("panPower").setVisible(!total.empty());
    at<Text>("labPower").setString(std::to_string(EquipDB::powerOf(total)));
}

void CCEquipDeployUI::onClickEquip(int slot) {
    // The last argument is true for another player's piece. An empty slot opens the choice of
    // equipment for the player's own position and does nothing for another's.
    if (worn_.contains(slot)) return Game.equipCom->openEquipDetailUI(worn_.at(slot), position_, !own_);
    if (own_) Game.equipCom->openEquipUseUI(position_, slot);
}

// Starts from what is worn and lets each owned piece replace the best so far in its slot, so one
// pass finds the final set.
void CCEquipDeployUI::wearTheBest() {
    WornEquipment best = worn_;
    std::map<int, int> carriedLevel;
    for (const auto& [slot, piece] : worn_) carriedLevel[slot] = piece.lv;
    for (const EquipData& piece : Game.equipDB->getEquipLst()) {
        int& level = carriedLevel[piece.pos];
        if (!EquipDB::checkEquipBetter(table_util::findIn(best, piece.pos), piece, level)) continue;
        best[piece.pos] = piece;
        // The level to compare with never drops. If a level 8 piece gives way to a better one of
        // level 5, the next candidate for the slot is still judged against 8. A slot with nothing
        // worn starts at 0.
        level = std::max(level, piece.lv);
    }
    std::vector<int64_t> ids;
    for (const auto& [slot, piece] : best) {
        // Pieces whose id is 0 are left out of the request. If no others remain, the player is
        // told that there is nothing better.
        if (piece.id != 0) ids.push_back(piece.id);
    }
    if (ids.empty()) return Game.tipMsg(stringCfgCom.content("not_better_equip"));
    Game.equipCom->reqWear(position_, ids);
}
