/*
 * Lists guilds, either ranked or as invitations, and lets the player apply, withdraw or answer
 * from the items. Both constructors end in setUp(), which wires the notifications and draws the
 * first list. From then on showView() rebuilds everything on a tab change, while updateItems()
 * reuses the items when data arrive. Both keep m_item_records parallel to the items on screen, and
 * searchBack() relies on that to turn a guild id into an item position.
 */
#include "ui/league/LeagueListUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/league.h"
#include "ui/league/LeagueCom.h"
#include "ui/role/PlayerDB.h"

// A mode other than INVITE counts as RANK. The state must be set before setUp(), which already
// draws by it.
LeagueListUI::LeagueListUI(BaseCom* ctrler, int mode) : UIer(ctrler), m_cur_state(mode == INVITE ? INVITE : RANK) {
    loadLayout("ui/league/leagueListUI", ViewType::fullScr);
    onClick("btnRankTab", [this] {
        m_cur_state = RANK;
        showView();
    });
    onClick("btnInviteTab", [this] {
        m_cur_state = INVITE;
        showView();
    });
    setUp();
}

LeagueListUI::LeagueListUI(BaseCom* ctrler, std::string_view layout) : UIer(ctrler) {
    loadLayout(layout);
    storeViewType(ViewType::pageScr);
    setUp();
}

void LeagueListUI::setUp() {
    at("item").setVisible(false);
    onClick("btnSearch", [] { Game.leagueCom->openLeagueSearchUI(1); });
    onNotify({cmd::LeagueJoin, cmd::LeagueUndoApply, cmd::LeagueAnswerInvite, cmd::LeagueList},
             [this] { updateItems(); });
    // These notifications only ask for the list again; the items are refilled when cmd::LeagueList
    // is notified.
    onNotify({cmd::LeagueUpdate, cmd::LeaguePlayerUpdate}, [] { Game.leagueCom->reqLeagueList(); });
    onNotify(cmd::LeagueSearch, [this](const s2c_league_search& reply) { searchBack(reply.league); });
    showView();
}

const std::vector<LeagueListEntry>& LeagueListUI::records() const {
    return m_cur_state == INVITE ? Game.leagueDB->getLeagueInviteList() : Game.leagueDB->getLeagueList();
}

void LeagueListUI::showView() {
    auto& list = at<ListView>("lvList");
    list.removeAllItems();
    m_item_records.clear();
    // A copy, so that the entries stay the same throughout the fill even if the store's list
    // changes.
    const std::vector<LeagueListEntry> entries = records();
    for (size_t i = 0; i < entries.size(); ++i) {
        const Ref<Widget> item = at("item").deepClone<Widget>();
        list.pushBackCustomItem(item);
        m_item_records.push_back(entries[i]);
        initItemWithData(*item, entries[i], int(i) + 1);
    }
    // Looked up with find() because a layout may lack the notes, as it may lack the tabs in
    // updateBtnState().
    if (Node* note = find("panRankTips")) note->setVisible(entries.empty() && m_cur_state == RANK);
    if (Node* note = find("panInviteTips")) note->setVisible(entries.empty() && m_cur_state == INVITE);
    updateBtnState();
    list.refreshLayout();
}

void LeagueListUI::updateItems() {
    auto& list = at<ListView>("lvList");
    const std::vector<LeagueListEntry> entries = records();
    for (size_t i = 0; i < entries.size(); ++i) {
        Widget* item = list.getItem(int(i));
        // No item at this position means more records than items. With 3 items and 5 records two
        // clones are added here; with 5 items and 2 records the loop below removes the last three.
        if (!item) {
            const Ref<Widget> added = at("item").deepClone<Widget>();
            list.pushBackCustomItem(added);
            item = added.get();
        }
        if (m_item_records.size() <= i) m_item_records.resize(i + 1);
        m_item_records[i] = entries[i];
        initItemWithData(*item, entries[i], int(i) + 1);
    }
    while (list.getItemCount() > int(entries.size())) list.removeLastItem();
    m_item_records.resize(entries.size());
    updateBtnState();
    list.refreshLayout();
}

void LeagueListUI::searchBack(int64_t leagueId) {
    // Kept even if the guild is not in the list, so that a later fill containing it shows the
    // mark.
    m_cur_selected_league_id = leagueId;
    const auto found = std::ranges::find(m_item_records, leagueId, &LeagueListEntry::league_id);
    if (found == m_item_records.end()) return;
    auto& list = at<ListView>("lvList");
    // The layout is brought up to date before the jump, which depends on item positions;
    // updateItems() then moves the mark.
    list.refreshLayout();
    list.jumpToItem(int(found - m_item_records.begin()), {0, 1}, {0, 0.5});
    updateItems();
}

void LeagueListUI::updateBtnState() {
    Node* rankTab = find("btnRankTab");
    Node* inviteTab = find("btnInviteTab");
    if (rankTab) static_cast<Button*>(rankTab)->setEnabled(m_cur_state != RANK);
    if (inviteTab) {
        static_cast<Button*>(inviteTab)->setEnabled(m_cur_state != INVITE);
        inviteTab->setVisible(!Game.playerDB->isInLeague());
    }
}

void LeagueListUI::initItemWithData(Node& item, const LeagueListEntry& entry, int position) {
    const bool inLeague = Game.playerDB->isInLeague();
    item.at<Text>("labRank").setString(std::to_string(position));
    item.at<Text>("labName").setString(entry.name);
    item.at<Text>("labLv").setString(std::to_string(entry.lv));
    item.at<Text>("labMember").setString(formatText("%s/%s", entry.member_num, entry.member_limit));
    item.at("imgCanApply").setVisible(entry.boOperator);
    item.at("imgCannotApply").setVisible(!entry.boOperator);
    item.at("panApply").setVisible(m_cur_state == RANK);
    item.at("panAnswer").setVisible(m_cur_state == INVITE);
    auto& apply = item.at<Button>("btnApply");
    apply.setVisible(!entry.isApply);
    // A player without a guild sees either apply or undo, by isApply. Within a guild undo is
    // hidden, and apply is disabled or, if isApply is set, hidden too.
    apply.setEnabled(!inLeague && entry.boOperator);
    item.at("btnUndo").setVisible(!inLeague && entry.isApply);
    // The handlers take copies of the ids, because the entry belongs to a list that ends with the
    // fill. Applying uses the guild's id, answering an invitation uses the entry's own.
    const int64_t leagueId = entry.league_id;
    const int64_t inviteId = entry.id;
    onClick(apply, [leagueId] { Game.leagueCom->reqToJoinLeague(leagueId); });
    onClick(item.at("btnUndo"),
            [leagueId] { Game.leagueCom->reqUndoApply(Game.leagueDB->getApplyId(leagueId), leagueId); });
    onClick(item.at("btnAccept"), [inviteId] { Game.leagueCom->reqToApprove(inviteId, LeagueRule::kAccept); });
    onClick(item.at("btnReject"), [inviteId] { Game.leagueCom->reqToApprove(inviteId, LeagueRule::kReject); });
    onClick(item.at("btnTips"), [leagueId] { Game.leagueCom->openLegaueConditionDetailUI(leagueId); });
    // Before the first search the optional is empty and equals no id, so nothing is marked.
    item.at("imgSelected").setVisible(m_cur_selected_league_id == leagueId);
}

LeagueListUIPage::LeagueListUIPage(BaseCom* ctrler) : LeagueListUI(ctrler, "ui/league/leagueListUIPage") {}

void LeagueListUIPage::onEnter() {
    fixParentSize();
    // Names UIer directly, so an onEnter() added to LeagueListUI would not run for the page.
    UIer::onEnter();
    scheduleInner();
}
