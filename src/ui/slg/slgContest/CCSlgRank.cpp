/*
 * Shows one ranking board, of guilds or of persons, from a copy taken when the window opens. The
 * constructor hides all parts that differ between the two, then shows and fills those of its own
 * kind. A personal board puts places 1 to 3 on the podium and the others in the list, while a
 * guild board lists everyone. The player's own standing comes from the same copy and also decides
 * which row is highlighted.
 */
#include "ui/slg/slgContest/CCSlgRank.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "types/RankType.h"
#include "ui/chat/ChatCom.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/ComponentRender.h"
#include "ui/rank/RankDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "util/view_util.h"

namespace {

// Any rank from this value on means unranked: 99998 is still written as a number, 99999 as the
// "slg_cave_norank" text.
constexpr int kNotRanked = 99999;
constexpr int kPodium = 3;
constexpr int kWaitingAvatar = 12;
constexpr double kWaitingTitleScale = 0.75;

}  // namespace

CCSlgRank::CCSlgRank(int rankType) : rankType_(rankType) {
    loadLayout("ui/slg/slgContest/CCSlgRank", ViewType::fullScr);
    // Without a board for this type, board_ stays as it was constructed, and the tests on its data
    // below handle an empty list.
    if (const RankBoard* board = Game.rankDB->getRankInfoByType(rankType)) board_ = *board;
    // Hidden first, so that each branch below only has to show its own parts.
    for (const char* part :
         {"panTitle", "panTitleLeague", "panMyInfo", "panMyLeagInfo", "panTops", "scvPerson", "scvLeague"})
        at(part).setVisible(false);
    const bool guild = isGuildBoard();
    at<ImageView>("imgTitle")
        .loadTexture(guild ? "uires/fonts/word/font_dtzd9.png" : "uires/fonts/word/font_dtzd8.png");
    at<Text>("labDesc").setString(stringCfgCom.content("slg_rank_title" + std::to_string(kind())));
    const RankStanding& mine = board_.my_rank_data;
    std::vector<RankEntry> podium;
    std::vector<RankEntry> rest;
    // Sorted by rank, not by position: ranks 1 to 5 on a personal board give a podium of 1, 2, 3
    // and a list of 4 and 5; on a guild board all five go to the list.
    for (const RankEntry& entry : board_.data) (!guild && entry.rank <= kPodium ? podium : rest).push_back(entry);
    if (guild) {
        at("panTitleLeague").setVisible(true);
        Node& own = at("panMyLeagInfo");
        own.setVisible(true);
        own.at<Text>("labRank").setString(placeText(mine.rank));
        own.at<Text>("labNum").setString(mine.value_1.toString());
        own.at<Text>("labHurt").setString(mine.value_2.toString());
        at("scvLeague").setVisible(true);
        leagues_.attach(at("scvLeague"), {at("panItemLeague"), 0}, {this, &CCSlgRank::fillLeagueRow});
        leagues_.setDataList(rest);
    } else {
        at("panTitle").setVisible(true);
        Node& own = at("panMyInfo");
        own.setVisible(true);
        own.at<Text>("labRank").setString(placeText(mine.rank));
        own.at<Text>("labScore").setString(mine.value_2.toString());
        at("scvPerson").setVisible(true);
        persons_.attach(at("scvPerson"), {at("panItem"), 0}, {this, &CCSlgRank::fillPersonRow});
        persons_.setDataList(rest);
        const bool any = !board_.data.empty();
        at("panTops").setVisible(any);
        if (any) {
            fillPodium(podium);
        } else {
            // With no entries the podium is hidden, and the column titles move to its height.
            Node& title = at("panTitle");
            title.setPositionY(at("panTops").getPositionY());
        }
    }
    at("panTips").setVisible(board_.data.empty());
    onClick("btnClose", [this] { destroy(); });
    onClick("btnTips", [this] {
        common_util::openComContentUI({.desc = stringCfgCom.content("slg_rank_tips" + std::to_string(kind()))});
    });
    // The integer division drops the last three digits of the type: 3002 passes 3.
    onClick("btn", [this] { Game.slgCom->openCaveRankAwardUi(rankType_, rankType_ / 1000, board_.my_rank_data.rank); });
}

bool CCSlgRank::isGuildBoard() const {
    return kind() == int(E_SLG_CONTEST_RANK::GUILDS);
}

std::string CCSlgRank::placeText(int rank) {
    return rank >= kNotRanked ? stringCfgCom.content("slg_cave_norank") : std::to_string(rank);
}

// Fills the three podium slots, with a placeholder head and a waiting text where a place has no
// entry. The shifts below are relative to the current position, so this may run only once per
// window; a second run would move the labels again.
void CCSlgRank::fillPodium(const std::vector<RankEntry>& podium) {
    for (int place = 1; place <= kPodium; ++place) {
        Node& slot = at("panTops/item" + std::to_string(place));
        // Looks for the rank itself, so entries with ranks 1 and 3 leave slot 2 waiting instead of
        // moving up.
        const auto found = std::ranges::find(podium, place, &RankEntry::rank);
        Text& name = slot.at<Text>("txtname");
        Text& value = slot.at<Text>("labValue");
        Node& head = slot.at("panRole");
        if (found == podium.end()) {
            value.setVisible(false);
            name.setString(stringCfgCom.content("slg_cave_wait"));
            name.shiftBy({0, kUntitledRaise});
            ComponentRender::renderPanRoleHead(head, {.avatar_id = kWaitingAvatar, .title_scale = kWaitingTitleScale});
            continue;
        }
        slot.setVisible(true);
        value.setVisible(true);
        name.setString(found->name);
        name.setTextColor(Game.playerDB->getDHNameColor(found->dh_id));
        value.setString(stringCfgCom.content("kill_mon_act_tips10") + found->value_2.toString());
        ComponentRender::renderPanRoleHead(
            head, {.avatar_id = found->avatar, .pendant_id = found->pendant, .title = found->title});
        // Without a title, name and value both move by the same amount and keep their distance.
        if (found->title == 0) {
            name.shiftBy({0, kUntitledRaise});
            value.shiftBy({0, kUntitledRaise});
        }
        // Copies the player id, because the entry belongs to a vector that lives only as long as
        // the constructor.
        onClick(slot, [uid = found->player_id] { Game.chatCom->openChatInfoUI(uid); });
    }
}

void CCSlgRank::fillPersonRow(Node& row, const RankEntry& entry) {
    row.at<Text>("labRank").setString(std::to_string(entry.rank));
    row.at<Text>("labName").setString(entry.name);
    // The two values differ by board: here the first goes to the guild label and the second to the
    // score, while guild rows use them for "labNum" and "labHurt".
    row.at<Text>("labLeague").setString(entry.value_1.toString());
    row.at<Text>("labScore").setString(entry.value_2.toString());
    // The own row is recognised by its rank alone, and the background is set either way, so
    // filling a row again leaves no old highlight.
    row.at("bg").setVisible(entry.rank == board_.my_rank_data.rank);
}

void CCSlgRank::fillLeagueRow(Node& row, const RankEntry& entry) {
    row.at<Text>("labRank").setString(std::to_string(entry.rank));
    row.at<Text>("labLeague").setString(entry.name);
    row.at<Text>("labNum").setString(entry.value_1.toString());
    row.at<Text>("labHurt").setString(entry.value_2.toString());
    // Compares with the guild's standing here, since my_rank_data belongs to whichever board was
    // loaded.
    row.at("bg").setVisible(entry.rank == board_.my_rank_data.rank);
}
