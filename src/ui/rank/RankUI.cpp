/*
 * Shows one rank board at a time, with tabs, three top places, a list of the rest and a line for
 * the player. Choosing a tab resets the page state and calls askPage; the reply fills RankDB, and
 * onPageStored then cuts the current page out of the stored board and draws it. The first page
 * rebuilds everything, while later pages only append rows. m_cur_index, m_cur_page and m_isEnd tie
 * these steps together, so they must be set before a request goes out. The widgets of the top
 * places are reused from board to board, so drawing one has to undo what an earlier board set.
 */
#include "ui/rank/RankUI.h"

#include <algorithm>

#include "Game.h"
#include "config/BaseTalismanConfig.h"
#include "config/DhConfig.h"
#include "config/DungeonConfig.h"
#include "config/RankConfig.h"
#include "config/RoleResConfig.h"
#include "config/StringTable.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/talisman.h"
#include "types/Palette.h"
#include "ui/chat/ChatCom.h"
#include "ui/common/CheckBoxBinding.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/text_ext.h"
#include "ui/rank/RankCom.h"
#include "ui/rank/RankDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/talisman/TalismanDB.h"

namespace {

constexpr int kPageSize = RankCom::kPageSize;
constexpr int kTopPlaces = 3;
constexpr int kDefaultAvatar = 12;
constexpr double kTitleScale = 0.75;
/// Texts without a title, and a vacant place's name, stand this much higher.
constexpr double kRaise = 10;
constexpr std::string_view kTenBlanks = "          ";
constexpr std::string_view kSpacerRow = "spacer";

bool isBoard(int type, E_RANK_TYPE board) {
    return type == int(board);
}

std::string withColon(const std::string& caption) {
    return caption.empty() ? std::string() : caption + ":";
}

void setRaised(Node& node, bool raised) {
    // Adds the difference to the present shift, so calling it again doesn't pile up: at a shift of
    // 10, raising adds 0 and lowering takes 10 away.
    node.shiftBy(Vec2{0, raised ? kRaise : 0} - node.getShift());
}

/// The talisman that a place or the own standing carries; its card opens with the record rebuilt from it.
struct ShownTalisman {
    std::string name;
    Color color;
    TalismanWireRecord record;
};

std::optional<ShownTalisman> talismanIn(const std::vector<ContentParam>& params) {
    // Without a talisman among the parameters the result is empty, and the callers fall back to
    // plain text.
    const std::optional<TalismanWireRecord> record = lastTalismanOf(params);
    if (!record) return std::nullopt;
    return ShownTalisman{TalismanDB::getTalismanName(record->tid, record->star),
                         Game.talismanDB->getTalismanNameColor(BaseTalismanConfig.get(record->tid).quality), *record};
}

Task openTalismanCard(Owner& owner, const TalismanWireRecord& record) {
    // The record is copied into the task, because the page it came from is a local copy that is
    // gone by the time of the click.
    return {&owner, [record] {
                Game.talismanCom->openTalismanShareUI(record.tid, Game.talismanDB->parseTalismanData(record));
            }};
}

Task openPlayerCard(Owner& owner, int64_t playerId) {
    return {&owner, [playerId] {
                // A player id of 0 stands for nobody, so the click does nothing.
                if (playerId != 0) Game.chatCom->openChatInfoUI(playerId);
            }};
}

/// A main-dungeon section by its name; a value that names none stays as it is.
std::string dungeonName(const Value& id) {
    const DungeonRow* section = id.isNumber() ? DungeonConfig.find(id.asInt()) : nullptr;
    return section ? section->name : id.toString();
}

std::string cultivation(const Value& days) {
    return Game.playerDB->getDHYearAndDay(days.asInt64());
}

}  // namespace

// The board type goes into m_cur_index first, as buildTabs looks up the tab to select by it. The
// tabs come last, when the labels and the scroll handler that a selection relies on are in place.
RankUI::RankUI(RankCom* ctrler, int boardType) : UIer(ctrler), rank_(*ctrler), m_cur_index(boardType) {
    loadLayout("ui/rank/rankUI");
    ComponentRender::renderPanHead(getRoot(), stringCfgCom.content("rank_title"), {this, [this] { destroy(); }});
    at("imgTips").hide();
    at("panTops").hide();
    at("imgTopsBg").hide();
    at("panNext").hide();
    auto& next = at<Text>("labNext");
    next.setString(stringCfgCom.content("rank_tips_1"));
    next.enableUnderline();
    onClick(next, [this] { showNextPage(); });
    at<ListView>("lvShow").onScroll({this, [this](ScrollEvent) { updateNextLabel(); }});
    buildTabs();
}

// ---- Tabs

void RankUI::buildTabs() {
    auto& tabs = at<ListView>("lvRankTitle");
    for (const RankBoard* board : Game.rankDB->getRankList()) {
        auto& tab = tabs.pushBackDefaultItem().as<CheckBox>();
        tab.at<Text>("txt").setString(board->rank_name);
        tab.at<Text>("txtFocus").setString(board->rank_name);
        // The tag carries the board type, which is how the event handler knows what to select.
        tab.setTag(board->rank_type);
        CheckBoxBinding::of(tab).onEvent({this, [this](CheckBox& box, bool selected) {
                                              if (selected) selectBoard(box.getTag());
                                          }});
        m_group.addRadioButton(tab);
        m_cb_list.push_back(tab);
    }
    // With no board listed today there is no tab to select, and front() below would have nothing
    // to return.
    if (m_cb_list.empty()) return;
    // A board that isn't listed gives position 1, so the first tab opens instead.
    const int position = Game.rankDB->getRankListIndex(m_cur_index);
    m_group.setSelectedNode(position);
    // A tab below the list's visible part is brought up to its lower edge.
    tabs.doLayout();
    const double tabHeight = m_cb_list.front()->getContentHeight();
    // Counts one unit of gap per tab: with tabs 60 high, the tenth ends at 610 and is scrolled to
    // in a list 600 high, while the ninth at 549 is not. jumpToItem counts from 0, hence the
    // subtraction.
    if ((tabHeight + 1) * position > tabs.getContentHeight()) tabs.jumpToItem(position - 1, {0, 0}, {0, 0});
}

void RankUI::selectBoard(int boardType) {
    m_cur_index = boardType;
    // The page state is reset before the request, since askPage copies it and onPageStored
    // compares against it.
    m_cur_page = 1;
    m_isEnd = false;
    at("panNext").hide();
    askPage();
}

void RankUI::askPage() {
    // Asks from place 1 again for each page, because the store replaces its board with the reply:
    // page 3 asks for places 1 to 60. The board and page are copied into the callback, so that a
    // late answer can be told from the current one.
    rank_.reqRankList(m_cur_index, 1, m_cur_page * kPageSize,
                      {this, [this, board = m_cur_index, page = m_cur_page] { onPageStored(board, page); }});
}

void RankUI::onPageStored(int boardType, int page) {
    // A page asked for an earlier tab, or before the page moved on, is not drawn.
    if (boardType != m_cur_index || page != m_cur_page) return;
    const RankBoard shown = currentPage();
    const RankBoard* stored = Game.rankDB->getRankInfoByType(m_cur_index);
    // A board that is missing or was never answered counts as 0 places, which makes the page below
    // the last one.
    const int total = stored ? stored->total_len.value_or(0) : 0;
    if (m_cur_page > 1 && shown.data.empty()) {
        // A refused page leaves the list as it was, and the label asks for it again.
        --m_cur_page;
        // Worked out again for the page that is back in force: with 45 places and page 3 refused,
        // 45 is more than 40, so the label can show.
        m_isEnd = total <= m_cur_page * kPageSize;
        return updateNextLabel();
    }
    // With 45 places, page 2 ends at 40 and is not the last, while page 3 reaches 60 and is.
    m_isEnd = total <= m_cur_page * kPageSize;
    if (m_cur_page == 1) {
        drawFirstPage(shown);
    } else {
        appendNextPage(shown);
    }
    updateNextLabel();
}

RankBoard RankUI::currentPage() const {
    const RankBoard* stored = Game.rankDB->getRankInfoByType(m_cur_index);
    if (!stored) return RankBoard{.rank_type = m_cur_index};
    // Works on a copy, so that the erasing leaves the store whole. Page 2 keeps the places 21 to
    // 40; page 1 also drops an entry whose rank is 0 or less.
    RankBoard page = *stored;
    std::erase_if(page.data, [this](const RankEntry& entry) {
        return entry.rank <= (m_cur_page - 1) * kPageSize || entry.rank > m_cur_page * kPageSize;
    });
    return page;
}

// ---- The first page

void RankUI::drawFirstPage(const RankBoard& page) {
    drawHeader(page);
    auto& list = at<ListView>("lvShow");
    list.removeAllItems();
    const bool empty = page.data.empty();
    at("imgTips").setVisible(empty);
    at("panTops").setVisible(!empty);
    at("imgTopsBg").setVisible(!empty);
    // Without places the column header takes the place of the first three.
    Node& header = at("panRight/panTitle");
    // Sets the shift outright, in the manner of setRaised, so going from one empty board to
    // another doesn't move the header twice.
    header.shiftBy(Vec2{0, empty ? at("panTops").getContentHeight() : 0} - header.getShift());

    // Hides all three first; the loop over the entries shows those that are taken, and the last
    // loop shows the others as vacant.
    for (int place = 1; place <= kTopPlaces; ++place) at("panTops").at(formatText("item%s", place)).hide();
    // One longer than needed, so that a place serves as its own index; slot 0 is unused.
    std::vector<bool> filled(kTopPlaces + 1, false);
    int counted = 0;
    for (const RankEntry& entry : page.data) {
        // Counts the top three as well, though they make no row. In a board without gaps, place 4
        // thus arrives at fillRow as position 4, and the shading follows the place.
        ++counted;
        if (entry.rank >= 1 && entry.rank <= kTopPlaces) {
            Node& item = at("panTops").at(formatText("item%s", entry.rank));
            item.show();
            drawTop(item, entry);
            filled.at(size_t(entry.rank)) = true;
        } else {
            fillRow(list.pushBackDefaultItem(), entry, counted);
        }
        // Only a full page of 20 ends in a blank row; appendNextPage takes it out before more rows
        // follow. A shorter page gets none.
        if (counted == kPageSize) addSpacerRow();
    }
    for (int place = 1; place <= kTopPlaces; ++place) {
        Node& item = at("panTops").at(formatText("item%s", place));
        if (!filled.at(size_t(place))) {
            item.show();
            drawVacantTop(item, place);
        }
    }
    list.jumpToTop();
    drawOwnLine(page);
    at<Text>("labDesc").setString(RankConfig.get(page.rank_type).rank_info);
}

void RankUI::drawHeader(const RankBoard& page) {
    Node& header = at("panRight/panTitle");
    // A board with a single value leaves the third column empty and pads the fourth caption with
    // blanks, which moves its visible text; fillRow pads the values of such a board too.
    const bool oneValue = page.value_name_1.empty();
    std::string third = page.value_name_1;
    std::string fourth = oneValue ? page.value_name_2 + std::string(kTenBlanks) : page.value_name_2;
    if (isBoard(page.rank_type, E_RANK_TYPE::DH)) {
        third.clear();
        fourth = page.value_name_2 + std::string(kTenBlanks);
    } else if (isBoard(page.rank_type, E_RANK_TYPE::TALISMAN)) {
        third = std::string(kTenBlanks) + page.value_name_1;
        fourth.clear();
    }
    header.at<Text>("lab_1").setString(stringCfgCom.content("rank_tips_2"));
    header.at<Text>("lab_2").setString(stringCfgCom.content("role_name"));
    header.at<Text>("lab_3").setString(third);
    header.at<Text>("lab_4").setString(fourth);
}

int RankUI::titleOf(const RankEntry& entry) const {
    // These two boards take their titles from the config by place, not from the entry. With three
    // titles listed, place 2 takes the second and place 4 gets 0, meaning none.
    if (!isBoard(m_cur_index, E_RANK_TYPE::POWER) && !isBoard(m_cur_index, E_RANK_TYPE::BOW)) return entry.title;
    const std::vector<int>& titles = RankConfig.get(m_cur_index).title_id;
    return entry.rank >= 1 && entry.rank <= int(titles.size()) ? titles.at(size_t(entry.rank - 1)) : 0;
}

void RankUI::showTopValue(Text& label, const RankEntry& entry) {
    const std::string& caption = RankConfig.get(m_cur_index).desc;
    // The second value is the default; the branches below replace it for the boards that show
    // something else.
    std::string shown = entry.value_2.toString();
    Color color = palette::DEFAULT_COLOR;
    std::optional<ShownTalisman> talisman;
    if (isBoard(m_cur_index, E_RANK_TYPE::DH)) {
        shown = cultivation(entry.value_2);
    } else if (isBoard(m_cur_index, E_RANK_TYPE::GHOST_DUP)) {
        shown = entry.value_1.toString();
    } else if (isBoard(m_cur_index, E_RANK_TYPE::DUNGON_DUP)) {
        shown = dungeonName(entry.value_2);
    } else if (isBoard(m_cur_index, E_RANK_TYPE::TALISMAN)) {
        talisman = talismanIn(entry.param);
        shown = talisman ? talisman->name : entry.value_1.toString();
        if (talisman) color = talisman->color;
    }
    label.setString(caption.empty() ? shown : caption + ":" + shown);
    // Talisman colours take their second form, which reads on the light paper.
    changeColor(label, color, ColorScheme::C2);
    // Set both ways, because the same label serves every board: after the talisman board it would
    // otherwise stay underlined and open an old card.
    label.enableUnderline(talisman.has_value());
    label.setTouchEnabled(talisman.has_value());
    if (talisman) bindClickFunc(label, openTalismanCard(*this, talisman->record));
}

void RankUI::drawTop(Node& item, const RankEntry& entry) {
    item.at<ImageView>("imgRank").loadTexture(RankCom::get123RankIcon(entry.rank));
    auto& name = item.at<Text>("txtname");
    name.setString(entry.name);
    name.setTextColor(Game.playerDB->getDHNameColor(entry.dh_id));
    auto& value = item.at<Text>("labValue");
    // drawVacantTop may have hidden this label for an earlier board.
    value.show();
    showTopValue(value, entry);
    const int title = titleOf(entry);
    // Two values mean no title, and the head is given 0 for both. Name and value then move up
    // together.
    const bool untitled = title == 0 || title == kNoTitle;
    setRaised(name, untitled);
    setRaised(value, untitled);
    ComponentRender::renderPanRoleHead(item.at("panRole"),
                                       {.avatar_id = entry.avatar == 0 ? kDefaultAvatar : entry.avatar,
                                        .pendant_id = entry.pendant,
                                        .title = untitled ? 0 : title,
                                        .title_scale = kTitleScale});
    onClick(item, openPlayerCard(*this, entry.player_id));
}

void RankUI::drawVacantTop(Node& item, int place) {
    item.at<ImageView>("imgRank").loadTexture(RankCom::get123RankIcon(place));
    item.at("labValue").hide();
    auto& name = item.at<Text>("txtname");
    name.setString(stringCfgCom.content("slg_cave_wait"));
    name.setTextColor(palette::DEFAULT_COLOR);
    setRaised(name, true);
    ComponentRender::renderPanRoleHead(item.at("panRole"), {.avatar_id = kDefaultAvatar, .title_scale = kTitleScale});
    // An empty task takes the place of the handler from an earlier board, whose player's card
    // would otherwise open from a vacant place.
    onClick(item, Task());
}

// ---- Rows

void RankUI::fillRow(Node& row, const RankEntry& entry, int positionInPage) {
    // Shades each second row by its position in the page. Since a full page has 20 entries, the
    // pattern runs on over the page break: position 20 is shaded and the next page starts
    // unshaded.
    row.at("imgBoard").setVisible(positionInPage % 2 == 0);
    row.at<Text>("lab_1").setString(entry.rank);
    auto& name = row.at<Text>("lab_2");
    name.setString(entry.name);
    name.setTextColor(Game.playerDB->getDHNameColor(entry.dh_id, true));
    std::string first = entry.value_1.toString();
    std::string second = entry.value_2.toString();
    Color firstColor = palette::GREEN;
    std::optional<ShownTalisman> talisman;
    if (isBoard(m_cur_index, E_RANK_TYPE::DH)) {
        first.clear();
        second = cultivation(entry.value_2) + std::string(kTenBlanks);
    } else if (isBoard(m_cur_index, E_RANK_TYPE::TALISMAN)) {
        talisman = talismanIn(entry.param);
        // An entry without a talisman record shows its raw first value in the default colour, and
        // the cell stays without underline or touch.
        first = talisman ? talisman->name : entry.value_1.toString();
        firstColor = talisman ? talisman->color : palette::DEFAULT_COLOR;
        second.clear();
    } else if (isBoard(m_cur_index, E_RANK_TYPE::DUNGON_DUP)) {
        second = dungeonName(entry.value_2);
    }
    const RankRow& board = RankConfig.get(m_cur_index);
    auto& third = row.at<Text>("lab_3");
    auto& fourth = row.at<Text>("lab_4");
    // The config's first value name decides the layout, not the entry's values: without it, a
    // first value is dropped even if the server sent one.
    if (board.value_name_1.empty()) {
        third.setString("");
        fourth.setString(second + std::string(kTenBlanks));
    } else {
        third.setString(first);
        changeColor(third, firstColor, ColorScheme::C2);
        fourth.setString(second);
    }
    third.enableUnderline(talisman.has_value());
    third.setTouchEnabled(talisman.has_value());
    if (talisman) bindClickFunc(third, openTalismanCard(*this, talisman->record));
    onClick(row, openPlayerCard(*this, entry.player_id));
}

void RankUI::addSpacerRow() {
    Node& spacer = at<ListView>("lvShow").pushBackDefaultItem();
    // The name is the mark by which appendNextPage finds the row again. Hiding the children and
    // not the row leaves its space in the list.
    spacer.setName(kSpacerRow);
    for (const Ref<Node>& child : spacer.getChildren()) child->hide();
    spacer.as<Widget>().setTouchEnabled(false);
}

// ---- The own line

void RankUI::drawOwnLine(const RankBoard& page) {
    Node& line = at("panMyInfo");
    const RankStanding& own = page.my_rank_data;
    const int rankNum = RankConfig.get(page.rank_type).rank_num;
    // With a rank_num of 100, place 37 reads "37", while 99999, which stands for no place, reads
    // ">100".
    std::string place = own.rank >= rankNum ? formatText(">%s", rankNum) : std::to_string(own.rank);
    std::string first = own.value_1.toString();
    std::string second = own.value_2.toString();
    Color firstColor = palette::PURPLE;
    Color secondColor = palette::DEFAULT_COLOR;
    if (isBoard(page.rank_type, E_RANK_TYPE::DH)) {
        first = Game.playerDB->getDHName(own.value_1.asInt());
        second = cultivation(own.value_2);
        firstColor = secondColor = Game.playerDB->getDHNameColor();
    } else if (isBoard(page.rank_type, E_RANK_TYPE::TALISMAN)) {
        const std::optional<ShownTalisman> talisman = talismanIn(own.param);
        first = talisman ? talisman->name : stringCfgCom.content("common_none");
        if (talisman) firstColor = talisman->color;
    } else if (page.value_name_1 == stringCfgCom.content("daoheng")) {
        first = Game.playerDB->getDHName(own.value_1.asInt());
        firstColor = Game.playerDB->getDHNameColor(own.value_1.asInt());
    } else if (page.value_name_1.empty()) {
        first.clear();
    }
    // Stands apart from the chain above, as that settles the first value and this the second; a
    // dungeon board may need both.
    if (isBoard(page.rank_type, E_RANK_TYPE::DUNGON_DUP)) second = dungeonName(own.value_2);

    line.at<Text>("child1").setString(stringCfgCom.content("rank_tips_3") + ":");
    line.at<Text>("child2").setString(place);
    line.at<Text>("child3").setString(withColon(page.value_name_1));
    auto& firstLabel = line.at<Text>("child4");
    firstLabel.setString(first);
    changeColor(firstLabel, firstColor, ColorScheme::C2);
    line.at<Text>("child5").setString(withColon(page.value_name_2));
    auto& secondLabel = line.at<Text>("child6");
    secondLabel.setString(second);
    secondLabel.setTextColor(secondColor);
}

// ---- Next pages

void RankUI::updateNextLabel() {
    auto& list = at<ListView>("lvShow");
    // The inner container's y climbs to 0 as the list nears its end; the one unit of slack lets a
    // slightly short position count as the end.
    const bool atEnd = list.getInnerContainerPosition().y >= -1;
    at("panNext").setVisible(atEnd && !m_isEnd && list.getItemCount() > 0);
}

void RankUI::showNextPage() {
    if (m_isEnd) return;
    // Raised before the request, which reads it for the range. If the reply brings nothing for the
    // new page, onPageStored lowers it again.
    ++m_cur_page;
    askPage();
}

void RankUI::appendNextPage(const RankBoard& page) {
    auto& list = at<ListView>("lvShow");
    // Lays the list out first, so that the sizes read below are up to date.
    list.doLayout();
    // The rows in sight stay where they are while the list grows below them.
    const double viewHeight = list.getContentHeight();
    // The distance scrolled from the top: with a view of 600, an inner height of 1000 and y at 0,
    // it is 400.
    const double topOffset = list.getInnerContainerPosition().y + list.getInnerContainerSize().height - viewHeight;
    // Runs backwards, so that a removal doesn't shift the indices still to be visited.
    for (int index = list.getItemCount() - 1; index >= 0; --index) {
        if (list.getItem(index)->getName() == kSpacerRow) list.removeItem(index);
    }
    int counted = 0;
    for (const RankEntry& entry : page.data) {
        ++counted;
        fillRow(list.pushBackDefaultItem(), entry, counted);
        if (counted == kPageSize) addSpacerRow();
    }
    // The new rows count towards the inner height only once laid out, and the position below is
    // worked out from that height.
    list.doLayout();
    // Solves the earlier sum for y with the new height: an offset of 400, an inner height of 2000
    // and a view of 600 give -1000, which is again 400 from the top.
    list.setInnerContainerPosition(
        {list.getInnerContainerPosition().x, topOffset - list.getInnerContainerSize().height + viewHeight});
}
