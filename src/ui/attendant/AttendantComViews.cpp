// The openers of the attendant views.
#include "Game.h"
#include "config/StringTable.h"
#include "data/GameSystemCom.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantComment.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/attendant/ComponentInfo.h"
#include "ui/attendant/ComponentPellet.h"
#include "ui/attendant/PelletDetailUI.h"
#include "ui/attendant/SkillDescUI.h"
#include "ui/attendant/TalentUI.h"
#include "ui/attendant/UpgradeStarSuccUI.h"
#include "ui/attendant/attendantDetailUI.h"
#include "ui/attendant/attendantUI.h"
#include "ui/attendant/breachSucceedUI.h"
#include "ui/attendant/breachUI.h"
#include "ui/equip/EquipDB.h"
#include "ui/forum/ForumCom.h"

namespace {

// Groups the pieces by line-up position. A position without pieces still gets an entry with an
// empty list, and if a position came twice the later one would replace the earlier.
AttendantCom::EquipByPosition completeEquipment(const std::vector<rec_equip_queue>& positions) {
    AttendantCom::EquipByPosition worn;
    for (const rec_equip_queue& position : positions) {
        std::vector<EquipData> pieces;
        for (const rec_equip& record : position.equips) {
            pieces.push_back({.id = record.id, .tid = record.tid, .lv = record.lv});
            // The record brings only id, template and level. The rest is filled in on the element
            // already in the list, so the call has to follow `push_back`.
            Game.equipDB->fixEquipData(pieces.back());
        }
        worn[position.pos] = std::move(pieces);
    }
    return worn;
}

}  // namespace

void AttendantCom::openAttendantUI(int tab) {
    if (Game.gameSystemCom->checkSystemOpenAndTips(E_SYSTEM_TYPE::ATTENDANT)) showList(tab);
}

// The empty check must come before the last line: `value_or` evaluates `owned.front()` even when a
// red dot is found, and an empty list has no front. `tab` is not passed to the list screen, whose
// tabs are numbered differently from the hub's.
void AttendantCom::openAttendantDetailOnMain(int tab) {
    if (!Game.gameSystemCom->checkSystemOpenAndTips(E_SYSTEM_TYPE::ATTENDANT)) return;
    const std::vector<int>& owned = Game.attendantDB->getSortedTids();
    if (owned.empty()) return showList(0);
    openAttendantDetailUI(Game.attendantDB->checkAttendantPageRed().tid.value_or(owned.front()), {}, false, tab);
}

// The skins are asked for first, so the hub opens with them in the store. `opened` runs once the
// hub has been opened.
void AttendantCom::openAttendantDetailUI(int tid, Task opened, bool isOther, int tab) {
    const auto open = [=, this] {
        showHub({.tid = tid, .isOther = isOther, .tab = tab});
        opened();
    };
    reqToGetSkinList({this, open});
}

// Shows the attendants of another player from the reply alone. They are parsed like the player's
// own but never put into `attendants_`, so the player's records stay untouched.
void AttendantCom::openAttendantOtherDetailUI(int64_t playerId, Task opened) {
    const auto open = [=, this](const s2c_attendant_other& reply) {
        // This also protects `list.front()` below, which needs at least one attendant.
        if (reply.att.empty()) return Game.tipMsg(stringCfgCom.content("attendant_other_none"));
        AttendantList list;
        for (const rec_attendant& record : reply.att) list.push_back(AttendantDB::parseAttendantData(record));
        // Set before the hub opens, so that the hub finds this player's equipment from its first
        // draw.
        otherEquipList_ = completeEquipment(reply.equips);
        showHub({.tid = list.front().tid, .list = list, .isOther = true});
        opened();
    };
    reqToGetOtherAttendantList(playerId, {this, open});
}

void AttendantCom::openAttendantOtherDetailView(int tid, AttendantList list) {
    // This way in brings no equipment, so what an earlier player left behind is dropped before it
    // can be taken for this one's.
    otherEquipList_.reset();
    showHub({.tid = tid, .list = std::move(list), .isOther = true});
}

void AttendantCom::showList(int tab) {
    using enum attendantUI::AttendantUIState;
    // A number that matches neither `RECOMMEND` nor `ATTENDANT` falls back to `LIST`.
    openView<attendantUI>(this, tab == toInt(RECOMMEND) ? RECOMMEND : tab == toInt(ATTENDANT) ? ATTENDANT : LIST);
}

void AttendantCom::showHub(const AttendantHubArgs& args) {
    openView<attendantDetailUI>(this, args);
}

// This and the two openers below build a component inside `parent` rather than a view of its own,
// so it is part of that node's tree.
void AttendantCom::openBreachUI(const AttendantData& attendant, const AttendantList& list, bool isOther, Node& parent) {
    parent.emplace<breachUI>(attendant, list, isOther);
}

void AttendantCom::openComponentInfoUI(const AttendantData& attendant, const AttendantList& list, bool isOther,
                                       Node& parent) {
    parent.emplace<ComponentInfo>(attendant, list, isOther);
}

void AttendantCom::openComponentPelletUI(const AttendantData& attendant, const AttendantList& list, bool isOther,
                                         Node& parent) {
    parent.emplace<ComponentPellet>(attendant, list, isOther);
}

void AttendantCom::openBreachSucceedUI(int tid, int breach) {
    openView<breachSucceedUI>(this, tid, breach);
}

// The comment view fills itself from the stored board in its constructor, so the board is fetched
// first. If that fails, no view opens.
void AttendantCom::openAttendantComment(int tid) {
    Game.forumCom->c2sGetCommentLst(CommentKind::Attendant, tid, {this, [this, tid](int code) {
                                                                      if (code == 0)
                                                                          openView<AttendantComment>(this, tid);
                                                                  }});
}

void AttendantCom::openSkillDescUI(int skillId, const SkillDescOptions& options) {
    openView<SkillDescUI>(this, skillId, options);
}

void AttendantCom::openTalentUI(int tid) {
    openView<TalentUI>(this, tid);
}

void AttendantCom::openPelletDetailUI(const AttendantData& attendant, int page) {
    openView<PelletDetailUI>(this, attendant, page);
}

void AttendantCom::openUpgradeStarSuccUI(int tid) {
    openView<UpgradeStarSuccUI>(this, tid);
}
