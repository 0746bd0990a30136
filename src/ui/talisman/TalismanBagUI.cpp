/*
 * Shows the owned talismans in a grid, filtered by position tab, with two exclusive modes on top:
 * picking talismans to decompose and picking which ones to lock. Each mode keeps its picks as a
 * set of ids, and the cells draw their check boxes from that set whenever they are filled.
 * Entering or leaving a mode goes through updatePanel, which shows the matching buttons and hands
 * the grid its ids again. The grid holds ids and not records, so a cell looks its talisman up in
 * the database when it is filled. Requests go out through the talisman controller, and the
 * database's change notices bring the result back through onListChanged.
 */
#include "ui/talisman/TalismanBagUI.h"

#include "Game.h"
#include "config/DisplayTables.h"
#include "config/ItemConfig.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "engine/core/Services.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "protocol/talisman.h"
#include "ui/common/CheckBoxBinding.h"
#include "ui/common/radioUtil/RadioDecorator.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/talisman/TalismanDB.h"

namespace {

// Qualities run from 1 to 5. The number names the widgets cb1 to cb5 and tx1 to tx5, and quality -
// 1 is the index into the ticks and counts.
constexpr int kQualities = 5;
constexpr double kCellGap = 8;
/// From this quality on, decomposing asks once more.
constexpr int kPreciousQuality = 4;

// The ticks live in a service outside the page, and nothing in the page resets them, so entering
// decompose mode picks by the ticks already set there.
std::array<bool, kQualities>& qualityTicks() {
    return service<TalismanDecomposeTicks>().ticked;
}

}  // namespace

TalismanBagUI::TalismanBagUI() {
    loadLayout("ui/talisman/CCTalismanBagUI");
    const auto fill = [this](Node& cell, const int64_t& id, int) {
        fillCell(cell, Game.talismanDB->getTailsmanDataById(id));
    };
    cells_.attach(at("lv"), {at("panItem_cell"), kCellGap}, {this, fill}, &at("panTips"));
    RadioDecorator::decorate(at("panTabs"), {.callback = {this, [this](CheckBox& tab) { selectTab(tab.getTag()); }}});

    onClick("btnEnterDecompose", &TalismanBagUI::enterDecompose);
    onClick("imgRedDecompose", &TalismanBagUI::enterDecompose);
    onClick("btnEnterLock", &TalismanBagUI::enterLock);
    onClick("btnSelect", [this] { at("panDecomposeSel").setVisible(!at("panDecomposeSel").isVisible()); });
    onClick("pnlDecompose/btnBack", &TalismanBagUI::leaveDecompose);
    onClick("btnRunDecompose", &TalismanBagUI::onBtnRunDecompose);
    onClick("pnlLock/btnBack", [this] {
        m_lockMode = false;
        updatePanel();
    });
    onClick("pnlLock/btnLock", &TalismanBagUI::onBtnLock);
    for (int quality = 1; quality <= kQualities; ++quality) {
        CheckBoxBinding::of(at<CheckBox>("cb" + std::to_string(quality)))
            .onEvent({this, [this, quality](CheckBox&, bool ticked) {
                          qualityTicks()[quality - 1] = ticked;
                          updateDecomposeSelectionPanelByQuality(quality);
                      }});
    }
    // Any change of the owned talismans keeps the player's picks, dropping only those that can no longer go.
    onNotify({cmd::TalismanUpdate, cmd::TalismanNew}, &TalismanBagUI::onListChanged);
    // Comes last, so that whatever the selection sets off finds the grid and the handlers in
    // place.
    at("panTabs").component<RadioDecorator>().setRadioSelected(at<CheckBox>("tab1"));
}

// Changing tabs ends both modes. leaveDecompose refreshes the panel itself, so each branch does so
// once.
void TalismanBagUI::selectTab(int position) {
    m_pos = position;
    m_lockMode = false;
    if (m_decomposeMode) {
        leaveDecompose();
    } else {
        updatePanel();
    }
}

// Sorts the database's own list in place, then returns it for position 0 or a cached filtered copy
// for another position. The copies go stale when the talismans change, so onListChanged must clear
// the map before anything reads the list again. That clearing also ends the life of a reference
// returned from the cache.
const TalismanList& TalismanBagUI::getTalismanList() {
    TalismanList& all = Game.talismanDB->getTailsmanList();
    TalismanDB::sortTalismanList(all);
    if (m_pos == 0) return all;
    auto [cached, fresh] = m_talisman_pos_map.try_emplace(m_pos);
    // True only when the position had no entry yet. A position without talismans is cached as an
    // empty list and not filtered again.
    if (fresh)
        std::ranges::copy_if(all, std::back_inserter(cached->second),
                             [this](const TalismanData& each) { return each.pos == m_pos; });
    return cached->second;
}

// Leaves the lock out; callers test is_lock themselves.
bool TalismanBagUI::isDecomposable(const TalismanData& talisman) {
    return !talisman.is_deploy && talisman.star <= 1;
}

// ---- Panels and grid

void TalismanBagUI::updatePanel() {
    at("pnlNormal").setVisible(!m_decomposeMode && !m_lockMode);
    at("pnlDecompose").setVisible(m_decomposeMode);
    // Only ever hidden here. enterDecompose opens it and btnSelect toggles it, so a refresh in
    // decompose mode leaves it as the player had it.
    if (!m_decomposeMode) at("panDecomposeSel").hide();
    at("pnlLock").setVisible(m_lockMode);
    at("imgRedDecompose").setVisible(false);
    // Counts the whole bag, whichever tab is open.
    at<Text>("txtMaxNum")
        .setString(stringCfgCom.contentfmt("talisman_tips_31", Game.talismanDB->getTailsmanList().size(),
                                           Game.talismanDB->getMaxNum()));
    updateDataList();
}

void TalismanBagUI::updateDataList() {
    const TalismanList& talismans = getTalismanList();
    std::vector<int64_t> ids;
    for (const TalismanData& each : talismans) ids.push_back(each.id);
    cells_.setDataList(std::move(ids));
}

void TalismanBagUI::fillCell(Node& cell, const TalismanData* talisman) {
    cell.setExData("id", talisman ? talisman->id : 0);
    if (!talisman) return BagRows::showPlace(cell, false);
    // Cells are reused, and the tag remembers the template last drawn, so both textures are loaded
    // again only when the template differs.
    if (cell.getTag() != talisman->tid) {
        cell.setTag(talisman->tid);
        cell.at<ImageView>("imgFrame").loadTexture(E_COLOR_ICON(talisman->quality));
        cell.at<ImageView>("imgIcon").loadTexture(
            ItemConfig.path(TalismanRules::base(talisman->tid).item_id, &ItemRow::iconPath));
    }
    cell.at<Text>("txtLv").setString(stringCfgCom.contentfmt("talisman_tips_23", talisman->level));
    cell.at<ImageView>("imgStar").loadTexture(TalismanCom::getStarTexturePath(talisman->star));
    cell.at<Text>("txtStar").setString(talisman->star);
    cell.at("imgLock").setVisible(talisman->is_lock && !m_lockMode);

    auto& box = cell.at<CheckBox>("cbSelected");
    box.setExData("id", talisman->id);
    bool ticks = false;
    bool marked = false;
    box.setSelected(false);
    // In lock mode each talisman gets a check box. In decompose mode a locked one gets neither box
    // nor mark, one that is deployed or has two or more stars gets the mark, and the rest get a
    // box. Outside both modes box and mark stay hidden.
    if (m_lockMode) {
        ticks = true;
        box.setSelected(m_sel_lock_tal_lst.contains(talisman->id));
    } else if (m_decomposeMode && !talisman->is_lock) {
        ticks = isDecomposable(*talisman);
        marked = !ticks;
        box.setSelected(m_sel_decompose_tal_lst.contains(talisman->id));
    }
    box.setVisible(ticks);
    cell.at("imgFight").setVisible(marked);
    auto& binding = CheckBoxBinding::of(box);
    // Attached once per box, because the handler reads the id stored on the box when it fires. The
    // click handlers below capture the id instead, so they are set at each fill.
    if (!binding.hasHandler()) binding.onEvent({this, &TalismanBagUI::onTickCell});
    onClick(cell.at("imgFight"), [this, id = talisman->id] { onTapMark(id); });
    onClick(cell, [id = talisman->id] { Game.talismanCom->openTalismanDetailUI(id); });
}

void TalismanBagUI::onTickCell(CheckBox& box, bool selected) {
    const int64_t id = box.getExData("id").asInt64();
    std::set<int64_t>& picks = m_lockMode ? m_sel_lock_tal_lst : m_sel_decompose_tal_lst;
    if (selected) {
        picks.insert(id);
    } else {
        picks.erase(id);
    }
}

void TalismanBagUI::onTapMark(int64_t id) {
    const TalismanData* talisman = Game.talismanDB->getTailsmanDataById(id);
    if (!talisman) return;
    // The star is checked first, so a deployed talisman with two stars gets the star message and
    // not the team's name.
    if (talisman->star >= 2) return Game.tipMsg(stringCfgCom.content("talisman_tips_34"));
    const std::optional<int> team = Game.talismanDB->getTalismanDeployType(id);
    if (!team) return;
    const std::string name = Game.slgCom->getTeamInfo(*team).name;
    if (!name.empty()) Game.tipMsg(stringCfgCom.contentfmt("talisman_tips_32", name));
}

void TalismanBagUI::onListChanged() {
    m_talisman_pos_map.clear();
    if (m_decomposeMode) {
        // Picks are only removed here, so a newly gained talisman is not picked even if its
        // quality is ticked.
        std::erase_if(m_sel_decompose_tal_lst, [](int64_t id) {
            const TalismanData* talisman = Game.talismanDB->getTailsmanDataById(id);
            return !talisman || talisman->is_lock || !isDecomposable(*talisman);
        });
        showQualityCounts();
    } else {
        m_sel_decompose_tal_lst.clear();
    }
    updatePanel();
}

// ---- Decomposing

void TalismanBagUI::enterDecompose() {
    if (getTalismanList().empty()) return Game.tipMsg(stringCfgCom.content("talisman_tips_26"));
    m_lockMode = false;
    // Must be set before the selection is updated, since that method clears the picks and returns
    // outside decompose mode.
    m_decomposeMode = true;
    m_sel_decompose_tal_lst.clear();
    at("panDecomposeSel").show();
    updateDecomposeSelectionPanelByQuality();
    updatePanel();
}

void TalismanBagUI::leaveDecompose() {
    m_decomposeMode = false;
    m_sel_decompose_tal_lst.clear();
    updatePanel();
}

void TalismanBagUI::showQualityCounts() {
    std::array<int, kQualities> counts{};
    for (const TalismanData& each : getTalismanList()) {
        const int quality = int(each.quality);
        // Counts within the open tab only what can go: one star, unlocked and not deployed.
        if (quality >= 1 && quality <= kQualities && each.star == 1 && !each.is_lock && !each.is_deploy)
            ++counts[quality - 1];
    }
    for (int quality = 1; quality <= kQualities; ++quality) {
        at<CheckBox>("cb" + std::to_string(quality)).showFocus(qualityTicks()[quality - 1]);
        at<Text>("tx" + std::to_string(quality)).setString("x" + std::to_string(counts[quality - 1]));
    }
}

// With a quality given, only talismans of that quality are picked or dropped, so picks made by
// hand in other qualities survive. Without one, all five ticks are applied.
void TalismanBagUI::updateDecomposeSelectionPanelByQuality(std::optional<int> quality) {
    if (!m_decomposeMode) {
        m_sel_decompose_tal_lst.clear();
        return;
    }
    showQualityCounts();
    for (const TalismanData& each : getTalismanList()) {
        const int own = int(each.quality);
        // Lock and deployment are not tested, so such talismans can enter the picks; doDecompose
        // leaves them out.
        if (each.star != 1 || own < 1 || own > kQualities || (quality && own != *quality)) continue;
        if (qualityTicks()[own - 1]) {
            m_sel_decompose_tal_lst.insert(each.id);
        } else {
            m_sel_decompose_tal_lst.erase(each.id);
        }
    }
    // The boxes take their state from the picks when a cell is filled, so the cells have to be
    // drawn again.
    cells_.refresh();
}

void TalismanBagUI::onBtnRunDecompose() {
    std::string names;
    // Picks that stand in the defence team are named in a question first. Without such a team, or
    // with none of its talismans picked, decomposing goes straight on.
    if (const auto defence = Game.slgCom->getDefTeamInfo()) {
        for (const int64_t id : m_sel_decompose_tal_lst) {
            const TalismanData* talisman = Game.talismanDB->getTailsmanDataById(id);
            if (!talisman || talisman->is_deploy || talisman->is_lock) continue;
            if (std::ranges::find(defence->tal_info, id, &SlgTeamTalisman::id) == defence->tal_info.end()) continue;
            names += (names.empty() ? "" : "、") + talisman->name;
        }
    }
    if (names.empty()) return doDecompose();
    Game.tinyCom->showModalDialog({.content = stringCfgCom.contentfmt("talisman_tips_33", names),
                                   .callback1 = {this, [](bool) {}},
                                   .callback2 = {this, [this](bool) { doDecompose(); }}});
}

void TalismanBagUI::doDecompose() {
    std::vector<int64_t> ids;
    std::vector<TalismanWireRecord> records;
    bool precious = false;
    for (const int64_t id : m_sel_decompose_tal_lst) {
        const TalismanData* talisman = Game.talismanDB->getTailsmanDataById(id);
        // Checked against the current records, because the picks may hold locked, deployed or
        // vanished talismans. The ids to send and the records for the award preview are gathered
        // together, so both cover the same talismans.
        if (!talisman || talisman->is_deploy || talisman->is_lock) continue;
        ids.push_back(id);
        records.push_back(talisman->wire());
        // A single talisman of quality 4 or more brings up the second question for the whole
        // batch.
        precious |= int(talisman->quality) >= kPreciousQuality;
    }
    if (ids.empty()) return;
    // The confirmation may come after the bag has closed, so it belongs to the controller.
    TalismanCom* owner = Game.talismanCom.get();
    Game.talismanCom->openTalismanDecomposeTipsUI({
        .awards = TalismanRules::decomposeAward(records),
        .callback = {owner,
                     [ids, precious, owner] {
                         if (!precious) {
                             Game.talismanCom->reqTalismanDecompose(ids);
                             return true;
                         }
                         Game.tinyCom->showModalDialog(
                             {.content = stringCfgCom.content("talisman_tips_27"),
                              .callback1 = {owner, [](bool) {}},
                              .callback2 = {owner, [ids](bool) { Game.talismanCom->reqTalismanDecompose(ids); }}});
                         return true;
                     }},
        .title = stringCfgCom.content("talisman_decom_1"),
        .desc = stringCfgCom.content("talisman_decom_2"),
    });
    // Runs as soon as the confirmation is opened and clears the picks, which is why the callbacks
    // carry their own copy of the ids. A player who cancels has to enter the mode and pick again.
    leaveDecompose();
}

// ---- Locking

void TalismanBagUI::enterLock() {
    m_decomposeMode = false;
    m_sel_decompose_tal_lst.clear();
    m_lockMode = true;
    m_sel_lock_tal_lst.clear();
    // Starts from the present locks of the open tab, so that onBtnLock can read the player's
    // changes as a difference.
    for (const TalismanData& each : getTalismanList()) {
        if (each.is_lock) m_sel_lock_tal_lst.insert(each.id);
    }
    updatePanel();
}

void TalismanBagUI::onBtnLock() {
    std::vector<int64_t> locks, unlocks;
    // Only changes are collected. With A locked and ticked, B locked and unticked, and C unlocked
    // and ticked, C goes to locks, B to unlocks and A to neither.
    for (const TalismanData& each : getTalismanList()) {
        const bool ticked = m_sel_lock_tal_lst.contains(each.id);
        if (ticked && !each.is_lock) locks.push_back(each.id);
        if (!ticked && each.is_lock) unlocks.push_back(each.id);
    }
    // The id lists are complete by now, so the mode can end before the requests go out. An empty
    // list sends no request.
    m_lockMode = false;
    updatePanel();
    if (!locks.empty()) Game.talismanCom->reqLockTalisman(locks);
    if (!unlocks.empty()) Game.talismanCom->reqUnlockTalisman(unlocks);
}
