/*
 * Shows the levy brackets of a land with the conquerors on its podium, and lets the player
 * collect. takeLand takes in the land data, at opening and whenever a SlgCaveDetail contains the
 * land: it stores a copy, indexes the conquerors by place and refills the brackets. drawInfo
 * covers the player's own part and leaves the price in cost_, which levy checks later; the timer
 * repeats drawTime alone. last_conqueror_id steers this: positive is a place, 0 means no place,
 * and a negative value may levy without a place number.
 */
#include "ui/slg/slgContest/CCSlgZhengShou.h"

#include "Game.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "engine/core/Saturating.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/rank/RankCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"

namespace {

constexpr int kBadges = 3;

bool isAllRow(const WorldFairyLandLevyRow& row) {
    return row.award_range.size() == 1 && row.award_range[0] == 0;
}

}  // namespace

CCSlgZhengShou::CCSlgZhengShou(const SlgCaveInfo& land) {
    loadLayout("ui/slg/slgContest/CCSlgZhengShou", ViewType::partScr);
    rows_.attach(at("scv"), {at("panBigItem"), 0}, {this, &CCSlgZhengShou::fillRow});
    takeLand(land);
    onClick("btnCollect", &CCSlgZhengShou::levy);
    onClick("btnClose", [this] { destroy(); });
    onNotify({cmd::SlgCaveMyInfo, cmd::SlgCaveCollect}, [this] { drawInfo(); });
    onNotify(cmd::SlgCaveDetail, [this](const s2c_slg_cave_lands& fresh) {
        // A reply without this land keeps the data already shown.
        const auto found = std::ranges::find(fresh.fairy_land_info, land_.id, &SlgCaveInfo::id);
        if (found != fresh.fairy_land_info.end()) takeLand(*found);
    });
    scheduleUpdate();
}

std::vector<const WorldFairyLandLevyRow*> CCSlgZhengShou::bracketsOf(int landId, int level) {
    // Level and land share one key: level 4 of land 2 gives 42. Keys stay distinct only for land
    // ids below 10, as level 3 of land 12 would give 42 too.
    const auto* group = SlgCaveLevyMap.find(clampedTo<int>(int64_t(level) * 10 + landId));
    if (!group) return {};
    std::vector<const WorldFairyLandLevyRow*> rows = *group;
    std::ranges::stable_sort(rows, [](const WorldFairyLandLevyRow* a, const WorldFairyLandLevyRow* b) {
        const auto key = [](const WorldFairyLandLevyRow& row) {
            // The {0} row gets true and so sorts last: {0}, {4, 10}, {1} become {1}, {4, 10}, {0}.
            // An empty range counts as 0 but not as that row, and comes first.
            return std::pair{isAllRow(row), row.award_range.empty() ? 0 : row.award_range[0]};
        };
        return key(*a) < key(*b);
    });
    return rows;
}

void CCSlgZhengShou::takeLand(const SlgCaveInfo& land) {
    land_ = land;
    // byPlace_ has to be rebuilt before setDataList, since fillRow looks up the conquerors in it.
    // Should two carry the same id, the later one stays.
    byPlace_.clear();
    for (const SlgCaveConqueror& conqueror : land.conquerors) byPlace_[conqueror.id] = conqueror;
    rows_.setDataList(bracketsOf(land.id, land.fl_level));
    drawInfo();
}

void CCSlgZhengShou::fillRow(Node& row, const WorldFairyLandLevyRow* const& bracket) {
    const std::vector<int>& range = bracket->award_range;
    // Only a one-value range is a single place: {2} gives 2 and {0} gives 0, while {4, 10} gives
    // -1, which matches no badge and no podium place.
    const int place = range.size() == 1 ? range[0] : -1;
    Text& rank = row.at<Text>("labRank");
    for (int badge = 1; badge <= kBadges; ++badge) {
        auto& image = row.at<ImageView>("imgRank_" + std::to_string(badge));
        image.setVisible(badge == place);
        if (badge == place) image.loadTexture(RankCom::get123RankIcon(badge));
    }
    const bool podium = place >= 1 && place <= kBadges;
    rank.setVisible(!podium);
    if (place == 0) rank.setString(stringCfgCom.content("slg_cave_award_all"));
    if (range.size() >= 2) rank.setString(formatText("%s-%s", range[0], range[1]));
    Node& head = row.at("panRole");
    Text& name = row.at<Text>("labName");
    Text& empty = row.at<Text>("labEmpty");
    const auto conqueror = byPlace_.find(place);
    // A podium row shows either its conqueror or the waiting text; other rows hide head, name and
    // waiting text alike.
    const bool seated = podium && conqueror != byPlace_.end();
    head.setVisible(seated);
    name.setVisible(seated);
    empty.setVisible(podium && !seated);
    if (seated) {
        ComponentRender::renderPanRoleHead(
            head, {.avatar_id = conqueror->second.avatar, .pendant_id = conqueror->second.pendant});
        name.setString(conqueror->second.player_name);
        name.setTextColor(Game.playerDB->getDHNameColor(conqueror->second.dh));
    } else if (podium) {
        empty.setString(stringCfgCom.content("slg_cave_wait"));
    }
    decorator::fillCells(row.at("panAwards"), row.at("panAward"), bracket->award);
}

// A negative last_conqueror_id passes as well; 0 rules the player out whatever levy_num says.
bool CCSlgZhengShou::canLevy() const {
    const SlgCavePlayer* mine = Game.slgCom->getCaveMyCaveInfo(land_.id);
    return mine && mine->last_conqueror_id != 0 && mine->levy_num > 0;
}

void CCSlgZhengShou::drawInfo() {
    const SlgCavePlayer* mine = Game.slgCom->getCaveMyCaveInfo(land_.id);
    Text& place = at<Text>("labMyRank");
    Text& left = at<Text>("labNum");
    int bracketPlace = 0;
    if (!mine) {
        place.setString(stringCfgCom.content("slg_cave_rank"));
        at<Text>("labTime").setString(stringCfgCom.content("common_none"));
        left.setString("");
    } else {
        // Without a place the count is taken as 0 even if levy_num is larger, in line with
        // canLevy.
        const int levies = mine->last_conqueror_id == 0 ? 0 : mine->levy_num;
        if (mine->last_conqueror_id > 0) {
            place.setString(std::to_string(mine->last_conqueror_id));
            bracketPlace = mine->last_conqueror_id;
        } else if (mine->last_conqueror_id == 0) {
            place.setString(stringCfgCom.content("slg_cave_norank"));
            // drawTime returns early in this case and for a missing record, so the text set here
            // stays.
            at<Text>("labTime").setString(stringCfgCom.content("common_none"));
        } else {
            place.setString(stringCfgCom.content("slg_cave_rank"));
        }
        left.setVisible(mine->last_conqueror_id != 0);
        left.setString(stringCfgCom.contentfmt("home_tips_5", levies));
        changeColor(left, levies > 0 ? Color::rgb(0x2f8a7c) : Color::rgb(0xb23a2c));
    }
    // bracketPlace is the own place for a positive id and 0 otherwise. Without a bracket the
    // awards and cost_ become empty and the cost cell hides.
    const WorldFairyLandLevyRow* bracket = caveLevyBracket(land_.id, land_.fl_level, bracketPlace);
    decorator::fillCells(at("panInfoAwards"), at("panInfoAward"), bracket ? bracket->award : AttrList{});
    cost_ = bracket ? bracket->cost : AttrList{};
    Node& cost = at("panCost");
    cost.setVisible(!cost_.empty());
    if (!cost_.empty()) decorator::addToolAttr(cost, cost_.front());
    at<Button>("btnCollect").setEnabled(canLevy());
    drawTime();
}

void CCSlgZhengShou::drawTime() {
    const SlgCavePlayer* mine = Game.slgCom->getCaveMyCaveInfo(land_.id);
    if (!mine || mine->last_conqueror_id == 0) return;
    const bool inRound = Game.slgCom->getCaveOpenList().contains(land_.id);
    at<Text>("labTime").setString(TimeUtil.Get24FormatStr(Game.slgCom->getCaveNextOutputTime(inRound)));
}

void CCSlgZhengShou::onSecondEvent(double /*dt*/) {
    drawTime();
}

void CCSlgZhengShou::levy() {
    const SlgCavePlayer* mine = Game.slgCom->getCaveMyCaveInfo(land_.id);
    if (!mine || mine->last_conqueror_id == 0) return Game.tipMsg(stringCfgCom.content("slg_cave_levy_tips"));
    const int landId = land_.id;
    // cost_ dates from the last drawInfo. levy_num isn't tested here, since drawInfo disables the
    // button through canLevy.
    Game.checkEnoughAndTips(cost_, {this, [landId] { Game.slgCom->reqCaveCollect(landId); }});
}
