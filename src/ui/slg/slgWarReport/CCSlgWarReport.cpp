/*
 * Turns one war report message into a scrolling list of blocks cloned from the layout's templates.
 * The constructor copies the message, loads the layout, lets buildContent fill lvContent and then
 * hands the bottom bar its settings. Each make function returns one finished block, or null when
 * it has nothing to show, and addItem skips the nulls. Two facts steer most branches: bat_result
 * == 1 means the attacker won, and ownerAttacked() tells which side the report's owner was on.
 * Whether m_mailId is set decides which map positions are shown.
 */
#include "ui/slg/slgWarReport/CCSlgWarReport.h"

#include "Game.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "engine/core/Saturating.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/AttrType.h"
#include "ui/bow/BowCom.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/decorator.h"
#include "ui/tool/ToolCom.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

// Text colours are chosen from the owner's point of view: green for a good outcome, red for a bad
// one. Light blue marks the resource numbers of an attack that failed.
constexpr Color kGreen{70, 148, 0};
constexpr Color kRed{198, 40, 30};
constexpr Color kLightBlue{64, 140, 196};
// Each side of a battle block draws this many line-up places, however many attendants the data
// lists.
constexpr int kLineupPlaces = 5;
constexpr double kBarWidth = 126;

std::string posText(int key) {
    const SlgGrid grid = convertKeyToGrid(key);
    return stringCfgCom.contentfmt("slg_pos", grid.x, grid.y);
}

// Only the layer limit differs between bars; the width, the base image and the layer images are
// the same for castles and caves.
LayeredBar barLooks(double layerLimit) {
    LayeredBar looks{.layerLimit = layerLimit, .fullWidth = kBarWidth, .baseTexture = std::string(SLG_LAST_HP_IMG)};
    for (const std::string_view image : SLG_CAVE_HP_IMG) looks.layerTextures.emplace_back(image);
    return looks;
}

}  // namespace

CCSlgWarReport::CCSlgWarReport(std::optional<int64_t> mailId, const s2c_slg_war_report& report, bool shared)
    : m_reportData(report), m_mailId(mailId), m_bat_shared(shared) {
    // The layout has to be loaded first, since the close button, the content list and the bottom
    // bar are all looked up in it.
    loadLayout("ui/slg/slgWarReport/CCSlgWarReport", ViewType::fullScr);
    onClick("btnClose", [this] { destroy(); });
    buildContent();
    const UnitInfo& other = otherUnit();
    // The robbery button can work only when the owner attacked, so its position is then that of
    // the defending unit. An other unit with player_id 0 leaves the contact button disabled.
    initBottomBar({.mailId = m_mailId,
                   .contactPlayer = other.player_id,
                   .robbery = ownerAttacked(),
                   .robberyCaption = stringCfgCom.content(
                       other.opp_type == SLG_UNIT_TYPE::Castle ? "slg_spy_report_tips5" : "slg_spy_report_tips6"),
                   .robberyPos = other.pos,
                   .deleteQuestion = stringCfgCom.content("slg_war_report_tips7")});
}

void CCSlgWarReport::buildContent() {
    auto& list = at<ListView>("lvContent");
    list.removeAllItems();
    // Null blocks drop out here: makeHeader gives one when the target's config row is missing,
    // makeAwards when there are no awards besides resources.
    const auto add = [this](const Ref<Node>& item) { addItem(item); };
    add(makeHeader());
    add(makeCastles());
    add(makeResources());
    add(makeAwards());
    int shown = 0;
    for (size_t i = 0; i < m_reportData.battle_list.size(); ++i) {
        const WarBattleRecord& battle = m_reportData.battle_list[i];
        // A battle without a replay id gets no block, but it still counts in the numbering. If the
        // second of three records has id 0, the blocks shown are numbered 1 and 3, which matters
        // because makeBattle uses the number to look up the configured line-up.
        if (battle.bat_replay_id == 0) continue;
        add(makeBattle(battle, int(i) + 1, shown++ == 0 && i == 0));
    }
    if (m_reportData.battle_list.empty()) {
        // Unfought, the attacker either walked into an undefended castle or found a protected one shut.
        Ref<Node> unfought = clone("itemNotFightInfo");
        const bool entered = m_reportData.bat_result == 1;
        unfought->at<Text>("labEntered").setVisible(entered);
        unfought->at<Text>("labShut").setVisible(!entered);
        add(unfought);
    }
    list.doLayout();
}

// Writes the result line, the target's name and the time. The target is def_unit even when the
// owner was the defender.
Ref<Node> CCSlgWarReport::makeHeader() {
    const UnitInfo& target = m_reportData.def_unit;
    Ref<Node> item = clone("itemFightInfo");
    // This is the attacker's victory, not the owner's. With bat_result 1, an owner who attacked
    // sees green and an owner who was attacked sees red.
    const bool won = m_reportData.bat_result == 1;
    Text& result = item->at<Text>("labResult");
    if (ownerAttacked()) {
        result.setString(stringCfgCom.content(won ? "slg_war_report_tips10" : "slg_war_report_tips11"));
        result.setTextColor(won ? kGreen : kRed);
    } else {
        result.setString(stringCfgCom.content(won ? "slg_war_report_tips13" : "slg_war_report_tips12"));
        result.setTextColor(won ? kRed : kGreen);
    }
    std::string text;
    switch (target.opp_type) {
        case SLG_UNIT_TYPE::Mine: {
            const WorldMineRow* row = WorldMineConfig.find(target.id);
            // Without a config row there is no name to show, so the whole header is left out
            // rather than shown half filled.
            if (!row) return nullptr;
            text = stringCfgCom.contentfmt("slg_war_report_tips3", row->lv, row->desc);
            break;
        }
        case SLG_UNIT_TYPE::Monster:
        case SLG_UNIT_TYPE::MonInvade: {
            const WorldMonsterRow* row = WorldMonsterConfig.find(target.id);
            if (!row) return nullptr;
            if (row->type == SLG_MON_TYPE::Locate) {
                item->at<Text>("Text_53").setString(stringCfgCom.content("slg_war_report_title1"));
                text = stringCfgCom.contentfmt("slg_war_report_tips4", row->name);
            } else if (row->type == SLG_MON_TYPE::TreasureMon) {
                text = stringCfgCom.contentfmt("slg_war_report_tips3", "???", row->name);
            } else {
                text = stringCfgCom.contentfmt("slg_war_report_tips3", row->lv, row->name);
            }
            break;
        }
        case SLG_UNIT_TYPE::Castle: text = stringCfgCom.contentfmt("slg_war_report_tips4", target.name); break;
        case SLG_UNIT_TYPE::Cave: {
            // The last decimal digit of the id selects the fairy land row, so id 23 reads row 3. A
            // missing row leaves the name empty but keeps the header.
            const WorldFairyLandRow* land = WorldFairyLandConfig.find(target.id % 10);
            text = stringCfgCom.contentfmt("slg_war_report_tips4", land ? land->sName : "");
            // Overrides the colour set above: a cave with player_id 0 is green whichever side won.
            if (target.player_id == 0) result.setTextColor(kGreen);
            break;
        }
        default: break;
    }
    // A copy opened from a link never gets the target's position in its header.
    if (m_mailId) text += " " + posText(target.pos);
    item->at<Text>("labTarget").setString(text);
    item->at<Text>("labTime").setString(TimeEx::FormatTime1(double(m_reportData.time)));
    item->at<Text>("labAward").setString("0");
    return item;
}

Ref<Node> CCSlgWarReport::makeCastles() {
    Ref<Node> item = clone("itemCastleInfo");
    fillCastleSide(item->at("panLeft"), m_reportData.ack_unit, m_reportData.ack_prosperity_add, true);
    fillCastleSide(item->at("panRight"), m_reportData.def_unit, m_reportData.def_prosperity_dec, false);
    if (isMonsterOfType(m_reportData.def_unit, SLG_MON_TYPE::Locate)) {
        item->at<Text>("Text_53").setString(stringCfgCom.content("slg_war_report_title2"));
    }
    return item;
}

// Fills one half of the castle block. The change is a gain for the attacker and a loss for the
// defender, so the same formula runs with opposite signs.
void CCSlgWarReport::fillCastleSide(Node& panel, const UnitInfo& unit, int64_t change, bool attacker) {
    Node& figure = panel.at("panFigure");
    Game.slgCom->updateWidgetByUnitInfo(figure, unit);
    const auto info = Game.slgCom->getFigureInfoByUnitInfo(unit);
    panel.at<Text>("labRole").setString(stringCfgCom.contentfmt(
        attacker ? "slg_war_report_tips8" : "slg_war_report_tips9", info ? info->first : unit.name));
    const int64_t total = unit.totle_prosperity;
    // Prosperity before this battle's change. With a total of 1000, a reduction of 200 and a
    // change of 50, before is 800; an attacker then shows 850/1000 and a defender 750/1000. The
    // saturating helpers keep extreme values from overflowing.
    const int64_t before = saturatingSub(total, unit.reduce_prosperity);
    const bool cave = unit.opp_type == SLG_UNIT_TYPE::Cave;
    Text& now = figure.at<Text>("labNow");
    Text& max = figure.at<Text>("labMax");
    int64_t shown = attacker ? saturatingAdd(before, change) : saturatingSub(before, change);
    max.setString("/" + std::to_string(total));
    // A defending cave shows reduce_prosperity itself in shortened form, without a maximum, and
    // the same figure drives the bar below. A cave on the attacking side takes the ordinary
    // branch.
    if (!attacker && cave) {
        shown = unit.reduce_prosperity;
        now.setString(common_util::unitConvert(shown));
        max.setString("");
        max.hide();
    } else {
        now.setString(std::to_string(shown));
    }
    panel.at<Text>("labChange")
        .setString(stringCfgCom.contentfmt(attacker ? "slg_war_report_tips5" : "slg_war_report_tips6", change));
    // The size of one bar layer is fixed for ordinary units; for a cave it depends on the fairy
    // land row and the total.
    const double layer =
        cave ? double(Game.slgCom->getCaveHpSingleLimit(unit.id % 10, total)) : double(SLG_SINGLE_HP_LIMIT);
    decorator::updateMultiProgress(figure.at("panBar"), double(shown), double(total), barLooks(layer));
    // A link's copy hides where the report's owner stands.
    const bool ownSide = attacker == ownerAttacked();
    const bool showPos = m_mailId.has_value() || !ownSide;
    Text& pos = panel.at<Text>("labPos");
    pos.setString(posText(unit.pos));
    pos.setVisible(showPos);
    panel.at("btnPos").setVisible(showPos);
    // The handlers keep their own copy of the tile key, so they need neither the unit nor this
    // view when they run.
    const int key = unit.pos;
    onClick(pos, [key] { jumpTo(key); });
    onClick(panel.at("btnPos"), [key] { jumpTo(key); });
}

// Adds up the resource awards by kind and shows them as gains or losses, depending on the owner's
// side.
Ref<Node> CCSlgWarReport::makeResources() {
    Ref<Node> item = clone("itemResInfo");
    std::map<int, int64_t> taken;
    int64_t total = 0;
    for (const AttrTriple& award : m_reportData.awards) {
        if (award.type != E_ROLE_ATTR_TYPE::RESOURCE) continue;
        // Several awards of one kind are merged: 300 and 200 of subtype 1 give 500 in the first
        // slot. The map creates a missing kind at zero, so kinds that were not taken show 0 below.
        int64_t& kind = taken[int(award.subtype)];
        kind = saturatingAdd(kind, award.num);
        total = saturatingAdd(total, award.num);
    }
    const bool won = m_reportData.bat_result == 1;
    Text& totalText = item->at<Text>("labTotal");
    Color valueColor;
    if (ownerAttacked()) {
        totalText.setString(stringCfgCom.contentfmt("slg_war_report_tips14", total));
        // When the colour is not set here, the total keeps the one from the layout; that happens
        // when the owner lost, on either side.
        if (won) totalText.setTextColor(kGreen);
        valueColor = won ? kGreen : kLightBlue;
    } else {
        totalText.setString(stringCfgCom.contentfmt("slg_war_report_tips15", saturatingSub(int64_t(0), total)));
        if (!won) totalText.setTextColor(kGreen);
        valueColor = won ? kRed : kGreen;
    }
    for (int resource = 1; resource <= 4; ++resource) {
        Node& slot = item->at("panRes" + std::to_string(resource));
        const int64_t value = taken[resource];
        decorator::initTinyIconAndTips(slot.at("imgIcon"),
                                       AttrTriple(E_ROLE_ATTR_TYPE::RESOURCE, Code(resource), value));
        Text& number = slot.at<Text>("labNum");
        // A defender's losses get a minus sign, but a zero stays "0".
        number.setString(!ownerAttacked() && value > 0 ? "-" + std::to_string(value) : std::to_string(value));
        number.setTextColor(valueColor);
    }
    return item;
}

Ref<Node> CCSlgWarReport::makeAwards() {
    Ref<Node> item = clone("itemAwardInfo");
    auto& list = item->at<ListView>("lvAward");
    // A won attack on a TeamMon that yielded no awards at all still gets a block, with labFull in
    // place of the list.
    if (m_reportData.awards.empty() && isMonsterOfType(m_reportData.def_unit, SLG_MON_TYPE::TeamMon) &&
        ownerAttacked() && m_reportData.bat_result == 1) {
        list.hide();
        item->at("labFull").show();
        return item;
    }
    bool any = false;
    for (const AttrTriple& award : m_reportData.awards) {
        // Resources are already shown by makeResources. If nothing else remains, the block is
        // dropped by returning null.
        if (award.type == E_ROLE_ATTR_TYPE::RESOURCE) continue;
        Ref<Node> cell = clone("itemAward");
        decorator::addToolAttr(*cell, award);
        list.pushBackCustomItem(cell->as<Widget>());
        any = true;
    }
    return any ? item : nullptr;
}

// Decides for each side whether to show the troop recorded in the battle or the configured
// line-up, then lets fillBattleSide draw both. At most one of troop and summary is set per side.
Ref<Node> CCSlgWarReport::makeBattle(const WarBattleRecord& battle, int index, bool first) {
    Ref<Node> item = clone(first ? "itemFightResInfo" : "itemFightResInfo2");
    // The help button may be absent from the chosen template, hence find and the null check.
    if (Node* help = item->find("btnHelp")) {
        onClick(*help, [] { common_util::openComContentUI({.desc = stringCfgCom.content("slg_player_tips")}); });
    }
    const int64_t replay = battle.bat_replay_id;
    const int flag = replayFlag();
    onClick(item->at("panOpt/btnReplay"), [replay, flag] { Game.bowCom->reqToReviewBattle(replay, flag); });
    // The outcome of this single battle, which can differ from the report's overall bat_result.
    const bool attackerWon = battle.bat_result == 1;
    const auto sideOf = [&battle](int part) -> const WarSideRecord* {
        const auto found = battle.soldiersByPart.find(part);
        return found == battle.soldiersByPart.end() ? nullptr : &found->second;
    };
    // Part 1 is the attacker and part 2 the defender. A missing part gives null, which
    // fillBattleSide shows as zero losses and recoveries.
    const WarSideRecord* left = sideOf(1);
    const WarSideRecord* right = sideOf(2);
    const UnitInfo& ack = m_reportData.ack_unit;
    const UnitInfo& def = m_reportData.def_unit;

    SideShown attacker;
    if (left && !left->queue.empty()) attacker.troop = left->queue.front();
    // An invading monster is always drawn from its configured line-up, even if the battle recorded
    // a troop. Line-ups count from 0, so block 1 asks for entry 0.
    if (ack.opp_type == SLG_UNIT_TYPE::MonInvade) {
        attacker.troop.reset();
        attacker.summary = Game.slgCom->getUnitDefTeamInfo(SLG_UNIT_TYPE::MonInvade, ack.id, index - 1);
    }
    SideShown defender;
    if (right && !right->queue.empty()) defender.troop = right->queue.front();
    // A cave troop without attendants is replaced by the configured team, which brings the heads
    // to show. The soldier count still comes from the battle and has to be copied before the troop
    // is reset.
    if (def.opp_type == SLG_UNIT_TYPE::Cave && defender.troop && defender.troop->att_queue.empty()) {
        defender.summary = Game.slgCom->getUnitDefTeamInfo(SLG_UNIT_TYPE::Cave, def.id, index - 1);
        if (defender.summary) defender.summary->soldier_num = defender.troop->soldier_num.value_or(0);
        defender.troop.reset();
    }
    // With nothing recorded for the defender, the configured defenders stand in.
    if (!defender.troop && !defender.summary) {
        defender.summary = Game.slgCom->getUnitDefTeamInfo(def.opp_type, def.id, index - 1);
    }
    fillBattleSide(item->at("panLeft"), attacker, attackerWon, left, ack.opp_type);
    fillBattleSide(item->at("panRight"), defender, !attackerWon, right, def.opp_type);
    return item;
}

void CCSlgWarReport::fillBattleSide(Node& panel, const SideShown& shown, bool winner, const WarSideRecord* side,
                                    SLG_UNIT_TYPE kind) {
    panel.at("ImgWin").setVisible(winner);
    panel.at("ImgLose").setVisible(!winner);
    std::string name;
    int64_t power = 0;
    // Left empty when the source gives no count, and the label is then hidden instead of showing
    // 0.
    std::optional<int64_t> soldiers;
    int damage = 0;
    int resist = 0;
    if (shown.troop) {
        name = shown.troop->name;
        power = shown.troop->power;
        soldiers = shown.troop->soldier_num;
        damage = shown.troop->dam_level;
        resist = shown.troop->resist_level;
    } else if (shown.summary) {
        name = shown.summary->name;
        power = shown.summary->power;
        soldiers = shown.summary->soldier_num;
        damage = shown.summary->dam_level;
        resist = shown.summary->resist_level;
    }
    panel.at<Text>("labName").setString(name);
    panel.at<Text>("labPower").setString(kind == SLG_UNIT_TYPE::MonInvade ? "???" : common_util::unitConvert(power));
    Text& soldierText = panel.at<Text>("labSoldier");
    soldierText.setVisible(soldiers.has_value());
    if (soldiers) soldierText.setString(std::to_string(*soldiers));
    const int64_t lost = side ? side->soldier_dec : 0;
    const int64_t recovered = side ? side->bat_recover.value_or(0) : 0;
    const int64_t byTech = side ? side->revover_tech.value_or(0) : 0;
    panel.at<Text>("labLost").setString(stringCfgCom.contentfmt("slg_war_report_tips6", lost));
    // Only a castle's text has a second figure, the part recovered through tech.
    panel.at<Text>("labRecover")
        .setString(kind == SLG_UNIT_TYPE::Castle ? stringCfgCom.contentfmt("slg_war_report_tips16", recovered, byTech)
                                                 : stringCfgCom.contentfmt("slg_war_report_tips17", recovered));
    panel.at<Text>("labDam").setString(std::to_string(damage));
    panel.at<Text>("labResist").setString(std::to_string(resist));
    // The values are captured by copy because the handlers run long after this function's locals
    // are gone.
    const auto describe = [](E_FIGHT_ATTR attr, int value) {
        return [attr, value] { Game.toolCom->openToolDescUI(AttrTriple(E_ROLE_ATTR_TYPE::FIGHT, Code(attr), value)); };
    };
    onClick(panel.at("labDam"), describe(E_FIGHT_ATTR::DAM_LEVEL, damage));
    onClick(panel.at("imgDam"), describe(E_FIGHT_ATTR::DAM_LEVEL, damage));
    onClick(panel.at("labResist"), describe(E_FIGHT_ATTR::RESIST_LEVEL, resist));
    onClick(panel.at("imgResist"), describe(E_FIGHT_ATTR::RESIST_LEVEL, resist));

    Node& places = panel.at("panAttendant");
    places.removeAllChildren();
    for (int place = 1; place <= kLineupPlaces; ++place) {
        Ref<Node> slot = clone("itemAttendent");
        const size_t at = size_t(place - 1);
        // A zero id or a list that is too short leaves the place locked with its number on it. A
        // summary with skills 101, 0, 305 fills places 1 and 3 and locks 2, 4 and 5.
        if (shown.summary && at < shown.summary->attendant_skill_list.size() &&
            shown.summary->attendant_skill_list[at] != 0) {
            decorator::initAttendantSkillHead(*slot, shown.summary->attendant_skill_list[at]);
        } else if (shown.troop && at < shown.troop->att_queue.size() && shown.troop->att_queue[at].att_id != 0) {
            decorator::initAttendantHead(*slot, shown.troop->att_queue[at].att_id, true);
        } else {
            slot->at("imgLock").show();
            Text& number = slot->at<Text>("labLock");
            number.setString(std::to_string(place));
            number.show();
        }
        places.addChild(slot);
    }
}
