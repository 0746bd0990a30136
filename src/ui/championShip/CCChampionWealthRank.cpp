/*
 * Shows a ranking board that `Game.rankDB` already holds, with the player's own standing above or
 * beside the rows. The board's kind picks the title, the own-standing panel, the row template and
 * the text keys. The board is read only in the constructor, so its data has to be in the store
 * before the view is built.
 */
#include "ui/championShip/CCChampionWealthRank.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "ui/championShip/CCChampionCom.h"
#include "ui/championShip/CCChampionRankAward.h"
#include "ui/common/ComContentUI.h"
#include "ui/rank/RankBoard.h"
#include "ui/rank/RankDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "util/view_util.h"

namespace {

constexpr int kGuildKind = 3;

// Unlike the award view's label, this one has no ">" form: ranks below `kNoRank` are written in
// full.
std::string rankText(int rank) {
    return rank >= CCChampionRankAward::kNoRank ? stringCfgCom.content("slg_cave_norank") : std::to_string(rank);
}

}  // namespace

CCChampionWealthRank::CCChampionWealthRank(CCChampionCom* ctrler, int rankType)
    : UIer(ctrler), rankType_(rankType), kind_(rankType % 1000) {
    loadLayout("ui/slg/slgContest/CCChampionWealthRank");
    for (const char* part : {"panTitle", "panTitleLeague", "panMyInfo", "panMyLeagInfo"}) at(part).setVisible(false);
    const RankBoard* board = Game.rankDB->getRankInfoByType(rankType);
    // A board missing from the store gives a default standing and, further down, an empty list.
    const RankStanding own = board ? board->my_rank_data : RankStanding{};
    ownRank_ = own.rank;
    const bool personal = isPersonal(kind_);
    at<ImageView>("imgTitle")
        .loadTexture(personal ? "uires/fonts/word/font_dtzd8.png" : "uires/fonts/word/font_dtzd9.png");
    // Both forms were hidden above, so just the chosen one appears.
    at(personal ? "panTitle" : "panTitleLeague").setVisible(true);
    Node& mine = at(personal ? "panMyInfo" : "panMyLeagInfo");
    mine.setVisible(true);
    if (personal) {
        mine.at<Text>("labScore").setString(own.value_2.toString());
    } else {
        mine.at<Text>("labNum").setString(own.value_1.toString());
        mine.at<Text>("labHurt").setString(own.value_2.toString());
    }
    mine.at<Text>("labRank").setString(rankText(own.rank));
    at<Text>("labDesc").setString(stringCfgCom.content(formatText("slg_rank_title%s", kind_)));

    Node& model = at(kind_ == kGuildKind ? "panItemLeague" : "panItem");
    // The rows are attached after `ownRank_` is set, because `fillRow` compares each entry with
    // it.
    rows_.attach(at("scv"), {model}, {this, &CCChampionWealthRank::fillRow});
    rows_.setDataList(board ? board->data : std::vector<RankEntry>{});

    onClick("btn", [this] { Game.slgCom->openCaveRankAwardUi(rankType_, rankType_ / 1000, ownRank_); });
    onClick("btn_tips", [this] {
        common_util::openComContentUI({.desc = stringCfgCom.content(formatText("slg_rank_tips%s", kind_))});
    });
}

void CCChampionWealthRank::fillRow(Node& row, const RankEntry& entry, int) {
    row.at<Text>("labRank").setString(std::to_string(entry.rank));
    if (kind_ == kGuildKind) {
        row.at<Text>("labLeague").setString(entry.name);
        row.at<Text>("labNum").setString(entry.value_1.toString());
        row.at<Text>("labHurt").setString(entry.value_2.toString());
    } else {
        row.at<Text>("labName").setString(entry.name);
        row.at<Text>("labLeague").setString(entry.value_1.toString());
        row.at<Text>("labScore").setString(entry.value_2.toString());
    }
    // The own row is recognised by its rank, not by a name or id.
    row.at("bg").setVisible(entry.rank == ownRank_);
}
