/*
 * Draws the report a scout brings back as a list of cards: a header, then awards, mine output or
 * resources depending on the target, then one card per defending troop. The constructor settles
 * whether the target is an enemy before anything is drawn, since colours and the bottom bar depend
 * on it. Each maker returns a finished card, or null when it has nothing to show, and buildContent
 * puts them together in order. Defenders come from the report's own queue when it has one, and
 * otherwise from the world model's summary of the unit.
 */
#include "ui/slg/slgWarReport/CCSlgSpyReport.h"

#include "Game.h"
#include "config/BaseTalismanConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "data/AttrCom.h"
#include "engine/core/Saturating.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/decorator.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/DeployDB.h"
#include "ui/league/LeagueDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/talisman/TalismanDB.h"
#include "util/RichTextUtil.h"
#include "util/common_util.h"

namespace {

constexpr Color kEnemy{198, 74, 36};
constexpr Color kOwn{70, 148, 0};
constexpr int kResourceSlots = 10;
constexpr int kTalismanSlots = 3;
constexpr int kLineupPlaces = 5;
constexpr int kHaloRaces = 5;
// Height taken off the awards card when its first-kill line is hidden.
constexpr double kNoFirstKillDrop = 36;
/// The highest step of a precious mine's output.
constexpr int kPreciousStepParam = 133;
// The order here is the order of the cells, and the count must not exceed kResourceSlots.
constexpr std::array kShownResources = {E_BUILDING_SOURCE::LEAF, E_BUILDING_SOURCE::SPRING, E_BUILDING_SOURCE::GRASS,
                                        E_BUILDING_SOURCE::CRYSTAL};

// Null for a unit that is not a monster as well as for a monster without a config row, so callers
// need a single test.
const WorldMonsterRow* monsterOf(const UnitInfo& unit) {
    return unit.opp_type == SLG_UNIT_TYPE::Monster ? WorldMonsterConfig.find(unit.id) : nullptr;
}

}  // namespace

CCSlgSpyReport::CCSlgSpyReport(const s2c_slg_spy_report& report, int64_t reportId, std::optional<int64_t> mailId)
    : p_data(report), p_reportId(reportId), p_mailId(mailId) {
    // Taken before buildContent, because makeHeader later replaces an empty league name with a
    // display text and the emptiness could no longer be read from it.
    notInLeague_ = p_data.league_name.empty();
    const UnitInfo& target = p_data.unit_info;
    const int64_t self = Game.playerDB->getPlayerUid().value_or(0);
    // A target without a player is an enemy, and the player's own unit is not. Another player is a
    // friend only when both share a named league: notInLeague_ is tested first so that two players
    // without a league, whose names would both be empty, do not count as allies.
    p_isEmeny = target.player_id == 0 ||
                (target.player_id != self && (notInLeague_ || Game.leagueDB->getLeagueName() != p_data.league_name));
    loadLayout("ui/slg/slgWarReport/CCSlgSpyReport", ViewType::fullScr);
    onClick("btnClose", [this] { destroy(); });
    const bool castle = target.opp_type == SLG_UNIT_TYPE::Castle;
    // Only a castle passes on a player to contact; other targets pass 0. The robbery option
    // follows p_isEmeny, so it is off for the player's own and allied units.
    initBottomBar({.mailId = p_mailId,
                   .contactPlayer = castle ? target.player_id : 0,
                   .robbery = p_isEmeny,
                   .robberyCaption = stringCfgCom.content(castle ? "slg_spy_report_tips5" : "slg_spy_report_tips6"),
                   .robberyPos = target.pos,
                   .deleteQuestion = stringCfgCom.content("slg_spy_report_tips4")});
    buildContent();
}

void CCSlgSpyReport::buildContent() {
    auto& list = at<ListView>("lvContent");
    // The list is rebuilt from scratch, so calling this again does not double the cards.
    list.removeAllItems();
    const auto add = [this](const Ref<Node>& item) { return addItem(item); };
    add(makeHeader());
    switch (p_data.unit_info.opp_type) {
        case SLG_UNIT_TYPE::Monster: add(makeAwards()); break;
        case SLG_UNIT_TYPE::Mine: add(makeMine()); break;
        case SLG_UNIT_TYPE::Castle:
        case SLG_UNIT_TYPE::Cave: add(makeResources()); break;
        default: break;
    }
    bool anyBlock = false;
    // add stands before the || so that it runs for every block; the other way round, the first
    // card added would stop the rest from being made. The empty card appears only when no block
    // gave one.
    for (int block = 1; block <= blockCount(); ++block) anyBlock = add(makeDefence(block)) || anyBlock;
    if (!anyBlock) add(clone("itemFightResInfo_Empty"));
    list.doLayout();
}

// The report's queue decides the count when present. Without it a monster has one block per
// dup_id, so three ids give blocks 1 to 3, and anything else has a single block. A monster with no
// ids gives 0, which leads to the empty card.
int CCSlgSpyReport::blockCount() const {
    if (!p_data.def_queue.empty()) return int(p_data.def_queue.size());
    if (const WorldMonsterRow* row = monsterOf(p_data.unit_info)) return int(row->dup_id.size());
    return 1;
}

Ref<Node> CCSlgSpyReport::makeHeader() {
    const UnitInfo& target = p_data.unit_info;
    Ref<Node> item = clone("itemFightInfo");
    // The lookup may find nothing, in which case name and level stay empty and the title falls
    // back to a general text.
    const auto named = Game.slgCom->getFigureInfoByUnitInfo(target, true);
    const std::string name = named ? named->first : "";
    const std::string level = named ? named->second : "";
    Text& title = item->at<Text>("labTarget");
    if (target.opp_type == SLG_UNIT_TYPE::Castle) {
        title.setString(stringCfgCom.contentfmt("slg_spy_report_tips2", name, level));
    } else if (isMonsterOfType(target, SLG_MON_TYPE::Locate)) {
        title.setString(name);
    } else if (named) {
        title.setString(stringCfgCom.contentfmt("slg_spy_report_tips1", level, name));
    } else {
        title.setString(stringCfgCom.content("slg_team_tips4"));
    }
    item->at<Text>("labTime").setString(TimeEx::FormatTime1(double(p_data.time)));
    const SlgGrid grid = convertKeyToGrid(target.pos);
    Text& pos = item->at<Text>("labPos");
    pos.setString(formatText("(%d，%d)", grid.x, grid.y));
    // The handlers copy the position alone, so they hold no reference into the report.
    const int key = target.pos;
    onClick(pos, [key] { jumpTo(key); });
    onClick(item->at("btnGo"), [key] { jumpTo(key); });
    // Overwrites the report's own field for display; later code must use notInLeague_ to tell
    // whether there was a league.
    if (notInLeague_) p_data.league_name = stringCfgCom.content("common_none");
    item->at<Text>("labLeague").setString(p_data.league_name);

    Text& defenders = item->at<Text>("labNameLst");
    if (target.opp_type == SLG_UNIT_TYPE::Castle || target.opp_type == SLG_UNIT_TYPE::Cave) {
        std::string names;
        // Joins the names with a slash and none in front, so A, B and C become A/B/C.
        for (const SpyGuider& guider : p_data.guider_info) names += (names.empty() ? "" : "/") + guider.name;
        if (names.empty()) names = stringCfgCom.content("common_none");
        // A cave whose reduce_prosperity is above 0 shows its own name in place of the garrison;
        // makeDefence uses the same value to decide whether to show the cave's summary troop.
        if (target.opp_type == SLG_UNIT_TYPE::Cave && target.reduce_prosperity > 0) names = name;
        defenders.setString(names);
        defenders.setTextColor(p_isEmeny ? kEnemy : kOwn);
    } else if (isMonsterOfType(target, SLG_MON_TYPE::Locate)) {
        defenders.setString(name);
        defenders.setTextColor(kEnemy);
    } else if (target.player_id == 0) {
        // Without a player behind the unit, the name and level are looked up again without the
        // flag the title used, and joined by a format string.
        const auto plain = Game.slgCom->getFigureInfoByUnitInfo(target);
        defenders.setString(plain ? stringCfgCom.contentfmt("slg_spy_name_fmt", plain->first, plain->second)
                                  : stringCfgCom.content("common_none"));
        defenders.setTextColor(kEnemy);
    } else {
        defenders.setString(target.name);
        defenders.setTextColor(p_isEmeny ? kEnemy : kOwn);
    }
    Node& figure = item->at("panFigure");
    Game.slgCom->updateWidgetByUnitInfo(figure, target);
    // The figure's own bar, which the fill sets for a castle or a fairy land, stands in for the war report's layers.
    figure.at("panLoading/panBar").hide();
    figure.at("panLoading/loadingbar").show();
    Text& prosperity = item->at<Text>("labProsperity");
    // A cave shows reduce_prosperity itself against the total, other targets show what is left.
    // With 300 reduced out of 1000, a cave reads 300/1000 and a castle 700/1000.
    if (target.opp_type == SLG_UNIT_TYPE::Cave) {
        prosperity.setString(formatText("%s/%s", common_util::unitConvert(target.reduce_prosperity),
                                        common_util::unitConvert(target.totle_prosperity)));
    } else {
        prosperity.setString(formatText("%d/%d", saturatingSub(target.totle_prosperity, target.reduce_prosperity),
                                        target.totle_prosperity));
    }
    return item;
}

Ref<Node> CCSlgSpyReport::makeResources() {
    Ref<Node> item = clone("itemResInfo");
    // All ten cells are hidden first, and the loop below shows one for each entry of
    // kShownResources, leaving the rest hidden.
    for (int slot = 1; slot <= kResourceSlots; ++slot) item->at("panRes" + std::to_string(slot)).hide();
    int64_t total = 0;
    int slot = 0;
    for (const E_BUILDING_SOURCE resource : kShownResources) {
        int64_t amount = 0;
        // A resource the report does not mention stays at 0 and still gets its cell. If an id
        // occurs twice, the last record counts.
        for (const SpyResource& held : p_data.resource_info) {
            if (held.id == int(resource)) amount = held.num;
        }
        // The sum stops at the limit of the type instead of wrapping round.
        total = saturatingAdd(total, amount);
        Node& cell = item->at("panRes" + std::to_string(++slot));
        cell.show();
        decorator::initTinyIconAndTips(cell.at("imgIcon"), AttrTriple(resource, amount));
        cell.at<Text>("labNum").setString(common_util::unitConvert(amount));
    }
    item->at<Text>("labTotal")
        .setString(stringCfgCom.contentfmt("slg_spy_report_tips3", common_util::unitConvert(total)));
    return item;
}

Ref<Node> CCSlgSpyReport::makeMine() {
    const WorldMineRow* row = WorldMineConfig.find(p_data.unit_info.id);
    if (!row) return nullptr;
    Ref<Node> item = clone("itemResInfo_Mine");
    const std::string resource = Game.attrCom->getName(row->base_speed);
    // An ordinary mine shows the speed calcCollectSpeed works out for the player, while other
    // types show the base number times a system parameter: a base of 20 and a parameter of 3 would
    // show 60.
    std::string text =
        row->mine_type == SLG_MINE_TYPE::Nomarl
            ? stringCfgCom.contentfmt("slg_spy_mine_tips1", Game.slgCom->calcCollectSpeed(row->base_speed), resource)
            : stringCfgCom.contentfmt("slg_spy_mine_tips3", row->base_speed.num * systemParam<int>(kPreciousStepParam),
                                      resource);
    // The amount is added only when the report carries a resource record, and only the first
    // record is read.
    if (!p_data.resource_info.empty()) {
        text += stringCfgCom.contentfmt("slg_spy_mine_tips2",
                                        common_util::unitConvert(p_data.resource_info.front().num), resource);
    }
    Node& panel = item->at("panMine");
    Game.richTextUtil->createByParams({.content = text, .parentNode = panel});
    return item;
}

Ref<Node> CCSlgSpyReport::makeAwards() {
    const WorldMonsterRow* row = monsterOf(p_data.unit_info);
    if (!row) return nullptr;
    Ref<Node> item = clone("itemAwardInfo");
    // The same flag picks the award list and the layout, so the first-kill line is shown exactly
    // when the first-kill awards are listed.
    const bool firstKill = Game.slgCom->checkMonCanFirstKill(row->id);
    if (!firstKill) {
        item->setContentSize({item->getContentWidth(), item->getContentHeight() - kNoFirstKillDrop});
        item->at("txtFirstKill").hide();
        item->refreshLayout();
    }
    auto& list = item->at<ListView>("lvAward");
    for (const AttrTriple& award : firstKill ? row->first_award : row->drop_award) {
        Ref<Node> cell = clone("itemAward");
        decorator::addToolAttr(*cell, award);
        list.pushBackCustomItem(cell->as<Widget>());
    }
    return item;
}

// Blocks count from 1 while both sources of defenders count from 0, hence block - 1. The first
// half draws the summary, where skills stand in for attendants and talismans; the second draws a
// troop from the report with its actual attendants and talismans. Null means the block has no
// defenders to show.
Ref<Node> CCSlgSpyReport::makeDefence(int block) {
    const UnitInfo& target = p_data.unit_info;
    Ref<Node> item = clone("itemFightResInfo");
    if (isMonsterOfType(target, SLG_MON_TYPE::TeamMon)) {
        item->at<Text>("labTitle").setString(stringCfgCom.content("mk_team_spy" + std::to_string(block)));
    }
    Node& places = item->at("panAttendant");
    places.removeAllChildren();
    Node& talismans = item->at("panTalisman");
    if (p_data.def_queue.empty()) {
        // A cave with nothing reduced gets no defence card from the summary.
        if (target.opp_type == SLG_UNIT_TYPE::Cave && target.reduce_prosperity == 0) return nullptr;
        const std::optional<SlgDefTeamInfo> summary =
            Game.slgCom->getUnitDefTeamInfo(target.opp_type, target.id, block - 1);
        if (!summary) return nullptr;
        item->at<Text>("labPower").setString(common_util::unitConvert(summary->power));
        item->at<Text>("labSoldier").setString(common_util::unitConvert(summary->soldier_num));
        talismans.setVisible(!summary->talisman_skill_list.empty());
        for (int slot = 1; slot <= kTalismanSlots; ++slot) {
            Node& cell = talismans.at("itemTalisman_" + std::to_string(slot));
            // The talisman skills are keyed by slot number from 1. A slot without a key shows the
            // lock.
            const auto skill = summary->talisman_skill_list.find(slot);
            if (skill == summary->talisman_skill_list.end()) {
                cell.at("imgLock").show();
                continue;
            }
            auto& icon = cell.at<ImageView>("imgSkill");
            icon.loadTexture(AttendantDB::getSkillData(skill->second).icon);
            icon.show();
            const int skillId = skill->second;
            onClick(icon, [skillId] { Game.attendantCom->openSkillDescUI(skillId); });
        }
        for (int place = 1; place <= kLineupPlaces; ++place) {
            Ref<Node> slot = clone("itemAttendent");
            const size_t at = size_t(place - 1);
            // The skill list is indexed from 0 and may be shorter than the five places. A missing
            // entry and a skill id of 0 are both drawn as a locked place with its number.
            if (at < summary->attendant_skill_list.size() && summary->attendant_skill_list[at] != 0) {
                decorator::initAttendantSkillHead(*slot, summary->attendant_skill_list[at]);
            } else {
                slot->at("imgLock").show();
                Text& number = slot->at<Text>("labLock");
                number.setString(std::to_string(place));
                number.show();
            }
            places.addChild(slot);
        }
        // The tens hold the race and the units the count: 42 gives race 4 with count 2. Below 10
        // the race is 0 and the count is fixed at 3, whatever the units say.
        const int race = summary->restrain_id / 10;
        const int count = race == 0 ? 3 : summary->restrain_id % 10;
        std::map<int, int> halo;
        // Every race gets an entry, with 0 for all but the chosen one, so the row is drawn in
        // full.
        for (int each = 0; each < kHaloRaces; ++each) halo[each] = each == race ? count : 0;
        fillHalo(*item, halo);
        return item;
    }
    const ReportTroop& troop = p_data.def_queue[size_t(block - 1)];
    // A missing soldier count is treated like 0. This test must stay ahead of the dereference of
    // soldier_num below.
    if (troop.soldier_num.value_or(0) <= 0) return nullptr;
    item->at<Text>("labPower").setString(std::to_string(troop.power));
    item->at<Text>("labSoldier").setString(std::to_string(*troop.soldier_num));
    // The attendant ids are gathered while the heads are drawn, because the halo is worked out
    // from the whole line-up afterwards.
    std::vector<int> tids;
    for (const ReportAttendant& attendant : troop.att_queue) {
        Ref<Node> slot = clone("itemAttendent");
        decorator::initAttendantHead(*slot, attendant.att_id, true);
        places.addChild(slot);
        tids.push_back(attendant.att_id);
    }
    std::map<int, TalismanData> bySlot;
    for (const TalismanWireRecord& held : troop.tal_info) {
        const BaseTalismanRow* row = BaseTalismanConfig.find(held.tid);
        // Talismans without a config row or with a position outside 1 to 3 are dropped, as there
        // is no cell for them. Two on the same position leave the later one.
        if (!row || row->pos < 1 || row->pos > kTalismanSlots) continue;
        bySlot[row->pos] = Game.talismanDB->parseTalismanData(held);
    }
    talismans.setVisible(!bySlot.empty());
    for (int slot = 1; slot <= kTalismanSlots; ++slot) {
        Node& cell = talismans.at("itemTalisman_" + std::to_string(slot));
        const auto found = bySlot.find(slot);
        if (found == bySlot.end()) {
            cell.at("imgLock").show();
            continue;
        }
        TalismanCom::createTalismanSpine(&cell.at("panSpine"), found->second.tid, found->second.star);
        Text& name = cell.at<Text>("labName");
        name.setString(found->second.name);
        name.setTextColor(Game.talismanDB->getTalismanNameColor(Code(found->second.quality)));
    }
    // The halo row shows only when the troop has it open; otherwise the whole panel is hidden.
    if (troop.restain_open > 0) {
        fillHalo(*item, DeployDB::getHaloList(tids));
    } else {
        item->at("panHalo").hide();
    }
    return item;
}

// Shared by both kinds of defence card. A race absent from the map counts as 0 and still gets its
// icon and its click, while a race without an image in the layout is skipped.
void CCSlgSpyReport::fillHalo(Node& item, const std::map<int, int>& halo) {
    Node& row = item.at("panHalo");
    row.show();
    for (int race = 0; race < kHaloRaces; ++race) {
        auto* image = row.find<ImageView>("imgHalo_" + std::to_string(race));
        if (!image) continue;
        const auto found = halo.find(race);
        const int count = found == halo.end() ? 0 : found->second;
        image->loadTexture(DeployDB::getHaloIcon(race, count));
        // Race and count are captured by value, since both end with the loop pass while the
        // handler lives on with the image.
        onClick(*image, [race, count] { Game.deployCom->openHaloUI(race, count); });
    }
}
