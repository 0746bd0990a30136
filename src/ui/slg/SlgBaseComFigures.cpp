// The figures of world-map targets in widgets, and the names, levels and defenders that views show of them.
#include <cmath>

#include "Game.h"
#include "config/BaseTalismanConfig.h"
#include "config/ColorConfig.h"
#include "config/DhConfig.h"
#include "config/DungeonConfig.h"
#include "config/MonsterConfig.h"
#include "config/SlgBuildLvConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "data/AttrCom.h"
#include "data/GameCom.h"
#include "engine/core/Saturating.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"

namespace {

// Fills reusable widgets with the picture, name, level and bar of a world-map target, and gives
// views the same facts as plain data. A team or the player's own cave is first reduced to a target
// or level; updateWidgetByUnitInfo then clears the widget, branches on the target's type and hands
// the picture to an init method. What an id means depends on that type: a config key for mines and
// monsters, the level for a castle, level and land packed together for a fairy land. Missing
// config rows end the work early instead of failing.
constexpr int kCaveBuilding = 1;
constexpr int kInvaderOffset = 40;
constexpr double kCaveScale = 1.3;
constexpr int kFreeBoxesParam = 183;
constexpr int kBoxPriceParam = 184;

/// A name in the colour of its owner's cultivation rank.
void setRankName(Node& widget, std::string_view name, int dh) {
    Text* label = widget.find<Text>("labName");
    if (!label) return;
    label->setString(name);
    // An unknown rank falls back to quality 1, so the name still gets a defined colour instead of
    // the one left from the widget's last use.
    const DhRow* rank = DhConfig.find(dh);
    label->setColor(ColorConfig.color(int(E_TYPE_FOR_COLOR::ROLE), rank ? rank->quality : 1));
}

// Widgets differ in the labels they have, so a missing one is skipped without complaint.
void setLevel(Node& widget, std::string_view text) {
    if (Text* label = widget.find<Text>("labLv")) label->setString(text);
}

std::string levelText(int level) {
    return stringCfgCom.contentfmt("common_lv3", level);
}

void hideLoading(Node& widget) {
    if (Node* loading = widget.find("panLoading")) loading->hide();
}

/// A skeleton centred across the panel.
void addCentredSpine(Node& panel, std::string_view name) {
    panel.add(Spine::create(name)).fixParentCenterPos();
}

}  // namespace

void SlgBaseCom::initMineFigure(ImageView& image, int mineId) {
    const WorldMineRow* mine = WorldMineConfig.find(mineId);
    if (!mine || mine->imgName.empty()) return;
    image.loadTexture(mine->imgName + ".png");
}

// Adds the monster's skeleton to the panel without removing an earlier one; updateWidgetByUnitInfo
// clears the panel first, and other callers must do likewise. An offsetY of 0 means that the
// config's own offset is used, so 0 cannot be requested as a real offset.
void SlgBaseCom::initMonsterFigure(Node& widget, int monsterId, int offsetY) {
    Node* panel = widget.find("panSpine");
    const WorldMonsterRow* monster = WorldMonsterConfig.find(monsterId);
    if (!panel || !monster) return;
    const double y = offsetY != 0 ? offsetY : monster->offsety;
    Spine& figure = panel->add(Spine::create(monster->spine_name, {.sub_file_idx = 2}));
    figure.setScale(monster->scale / 100.0);
    figure.setPosition({panel->getContentWidth() / 2, y});
    // A slot with a height is the room of a card or a row: a taller figure is drawn smaller, its feet where they
    // were, so that what holds the card does not cut its head off.
    const double room = panel->getContentHeight() - y;
    // The bounding box is measured after scale and position are set, so tall is the drawn height
    // above the feet. With scale 80, a panel 200 high and y at 20, room is 180; a figure 240 tall
    // is then redrawn at 0.8 * 180 / 240 = 0.6. One that fits is left alone, so figures are never
    // enlarged.
    if (const double tall = figure.getBoundingBox().top() - y; room > 0 && tall > room) {
        figure.setScale(monster->scale / 100.0 * room / tall);
    }
}

void SlgBaseCom::initCastleFigure(Node& widget, int level, bool ruins) {
    // Rows are keyed by building * 100 + level, so level 12 of building 1 is row 112. The sum is
    // made in 64 bits and clamped, so an absurd level misses the table instead of overflowing.
    const SlgBuildLvRow* row = SlgBuildLvConfig.find(clampedTo<int>(int64_t(kCaveBuilding) * 100 + level));
    if (!row) return;
    ImageView& icon = widget.at<ImageView>("ImgIcon");
    icon.show();
    // Ruins change the still image alone; the row's skeleton, if it names one, is added either
    // way.
    icon.loadTexture((ruins ? std::string(SLG_CASTLE_RUINS_NAME) : row->map_imgName) + ".png");
    if (!row->map_spine.empty()) addCentredSpine(widget.at("panSpine"), row->map_spine);
}

// Castle targets carry their level in id, which is why it goes into the row key. This variant also
// works out the ruins state from the prosperity figures, whereas initCastleFigure is told it.
void SlgBaseCom::initCastleFigureUnitInfo(Node& widget, const UnitInfo& castle) {
    const SlgBuildLvRow* row = SlgBuildLvConfig.find(clampedTo<int>(int64_t(kCaveBuilding) * 100 + castle.id));
    if (!row) return;
    if (Node* loading = widget.find("panLoading")) {
        loading->show();
        // The bar shows the prosperity that remains: a total of 1000 reduced by 250 gives 75. The
        // saturating subtraction guards against overflow, and a total of 0 or less gives an empty
        // bar instead of a division by zero.
        const double share = castle.totle_prosperity > 0
                                 ? double(saturatingSub(castle.totle_prosperity, castle.reduce_prosperity)) /
                                       double(castle.totle_prosperity) * 100
                                 : 0;
        loading->at<LoadingBar>("loadingbar").setPercent(share);
    }
    const bool ruins = checkCastleIsRuins(castle.reduce_prosperity, castle.totle_prosperity);
    widget.at<ImageView>("ImgIcon").loadTexture((ruins ? std::string(SLG_CASTLE_RUINS_NAME) : row->map_imgName) +
                                                ".png");
    if (Node* panel = widget.find("panSpine"); panel && !row->map_spine.empty())
        addCentredSpine(*panel, row->map_spine);
}

void SlgBaseCom::initFuncBuildingFigure(Node& widget, int buildingId) {
    const SlgFuncBuildingRow* row = SlgFuncBuildingConfig.find(buildingId);
    if (!row) return;
    widget.at<ImageView>("ImgIcon").loadTexture(row->imgName + ".png");
    if (Text* name = widget.find<Text>("txtName")) name->setString(row->name);
}

// Redraws a widget for any kind of target. Widgets are reused, so the old skeleton, the icon and
// its scale are reset before the branch; without that a mine could keep the monster or the larger
// scale drawn before it. Each branch that needs the icon shows it again, and monsters leave it
// hidden because a skeleton stands in for it.
void SlgBaseCom::updateWidgetByUnitInfo(Node& widget, const UnitInfo& target) {
    if (Node* panel = widget.find("panSpine")) panel->removeAllChildren();
    ImageView& icon = widget.at<ImageView>("ImgIcon");
    icon.hide();
    icon.setScale(1);
    switch (target.opp_type) {
        case SLG_UNIT_TYPE::Mine: {
            const WorldMineRow* mine = WorldMineConfig.find(target.id);
            // Leaving here keeps the icon hidden, but labels from the widget's previous use
            // remain.
            if (!mine) return;
            // A positive player_id marks an occupied mine, which shows its holder's name in rank
            // colour; a free one shows the mine's own description.
            if (target.player_id > 0) {
                setRankName(widget, target.name, target.dh);
            } else if (Text* name = widget.find<Text>("labName")) {
                name->setString(mine->desc);
            }
            hideLoading(widget);
            setLevel(widget, levelText(mine->lv));
            icon.show();
            return initMineFigure(icon, target.id);
        }
        case SLG_UNIT_TYPE::Monster:
        case SLG_UNIT_TYPE::MonInvade: {
            const WorldMonsterRow* monster = WorldMonsterConfig.find(target.id);
            if (!monster) return;
            if (Text* name = widget.find<Text>("labName")) name->setString(monster->name);
            // Normal and team monsters show their level; other types get a fixed text in its
            // place.
            const bool levelled = monster->type == SLG_MON_TYPE::Nomarl || monster->type == SLG_MON_TYPE::TeamMon;
            setLevel(widget, levelled ? levelText(monster->lv) : stringCfgCom.content("slg_team_tips3"));
            hideLoading(widget);
            // Invaders are raised by a fixed 40, while 0 leaves other monsters at the offset in
            // their config row.
            return initMonsterFigure(widget, target.id,
                                     target.opp_type == SLG_UNIT_TYPE::MonInvade ? kInvaderOffset : 0);
        }
        case SLG_UNIT_TYPE::Castle:
            setRankName(widget, target.name, target.dh);
            setLevel(widget, levelText(target.id));
            icon.show();
            return initCastleFigureUnitInfo(widget, target);
        case SLG_UNIT_TYPE::Cave: {
            // The last digit is the land and the rest is the level: id 32 is land 2 at level 3.
            // This holds as long as land ids stay below 10.
            const int land = target.id % 10;
            const WorldFairyLandRow* row = WorldFairyLandConfig.find(land);
            if (!row) return;
            setRankName(widget, row->sName, target.dh);
            setLevel(widget, levelText(target.id / 10));
            if (Node* loading = widget.find("panLoading")) {
                loading->at<LoadingBar>("loadingbar")
                    .setPercent(target.totle_prosperity > 0
                                    ? double(target.reduce_prosperity) / double(target.totle_prosperity) * 100
                                    : 0);
            }
            icon.show();
            icon.setScale(kCaveScale);
            return initCaveFigure(icon, land, false);
        }
        case SLG_UNIT_TYPE::Empty:
            setRankName(widget, stringCfgCom.content("slg_team_tips4"), target.dh);
            hideLoading(widget);
            setLevel(widget, "");
            icon.show();
            icon.loadTexture("uires/slg/bd_kz10.png");
            return;
        default: return;
    }
}

// Picks the target a team is busy with and draws it. An idle team, or one whose state list is
// still empty, leaves the widget untouched, so callers must not count on it being cleared.
void SlgBaseCom::updateWidgetByTeamInfo(Node& widget, const SlgTeamInfo& team) {
    if (team.state == SLG_TEAM_STATE::Idle) return;
    UnitInfo target;
    if (team.state == SLG_TEAM_STATE::Gatter) {
        if (team.collect_state.empty()) return;
        target = team.collect_state.front().opp_info;
        // Target is a copy, so this does not alter the team's data. Setting the player's own id
        // makes the mine branch treat the mine as held and show the holder's name instead of the
        // mine's description.
        target.player_id = Game.playerDB->getPlayerUid().value_or(0);
    } else {
        if (team.line_state.empty()) return;
        target = team.line_state.front().opp_info;
    }
    updateWidgetByUnitInfo(widget, target);
}

// Draws the player's own cave from local building data, with no UnitInfo involved. It therefore
// clears the panel itself, as initCastleFigure adds a skeleton without removing the old one.
void SlgBaseCom::updateWidgetByMyDongfuData(Node& widget) {
    if (Node* panel = widget.find("panSpine")) panel->removeAllChildren();
    setRankName(widget, Game.playerDB->getPlayerName(), Game.playerDB->getCurDHId());
    const int cave = Game.ccBuildingCom->getFirstBuildingId(kCaveBuilding);
    const int level = Game.ccBuildingCom->getBuildingData(cave).lv;
    initCastleFigure(widget, level, Game.ccBuildingCom->isBuildingRuins(cave));
    setLevel(widget, levelText(level));
}

// Gives name and level as text, or nothing when the type is not handled or its config row is
// missing. With useConfigName an occupied mine is described like a free one.
std::optional<std::pair<std::string, std::string>> SlgBaseCom::getFigureInfoByUnitInfo(const UnitInfo& target,
                                                                                       bool useConfigName) const {
    switch (target.opp_type) {
        case SLG_UNIT_TYPE::Mine: {
            const WorldMineRow* mine = WorldMineConfig.find(target.id);
            if (!mine) return {};
            // A held mine returns the holder's name with "0" as its level, so a caller must not
            // print that as the mine's real level.
            if (target.player_id > 0 && !useConfigName) return std::pair{target.name, std::string("0")};
            return std::pair{mine->desc, std::to_string(mine->lv)};
        }
        case SLG_UNIT_TYPE::Monster:
        case SLG_UNIT_TYPE::MonInvade: {
            const WorldMonsterRow* monster = WorldMonsterConfig.find(target.id);
            if (!monster) return {};
            // The level of a treasure monster is withheld, so this text is not always a number and
            // must not be parsed as one.
            return std::pair{monster->name,
                             monster->type == SLG_MON_TYPE::TreasureMon ? "???" : std::to_string(monster->lv)};
        }
        case SLG_UNIT_TYPE::Castle: return std::pair{target.name, std::to_string(target.id)};
        case SLG_UNIT_TYPE::Cave: {
            const WorldFairyLandRow* land = WorldFairyLandConfig.find(target.id % 10);
            if (!land) return {};
            return std::pair{land->sName, std::to_string(target.id / 10)};
        }
        default: return {};
    }
}

// Builds the defenders' summary in two steps: the target's type yields an opponent id and a
// recommended power, then the opponent's row in MonsterConfig supplies the rest. Monsters and
// mines reach the opponent through a dungeon row, a fairy land through the current round. Any
// missing link returns nothing, so a result is never half filled. The power is the target's own
// figure and is not summed from units.
std::optional<SlgDefTeamInfo> SlgBaseCom::getUnitDefTeamInfo(SLG_UNIT_TYPE kind, int id, int battleIndex) const {
    int opponent = 0;
    int64_t power = 0;
    switch (kind) {
        case SLG_UNIT_TYPE::Monster:
        case SLG_UNIT_TYPE::MonInvade: {
            const WorldMonsterRow* monster = WorldMonsterConfig.find(id);
            // A monster may have several battles, one dungeon id for each; the index is checked at
            // both ends because it is used directly below. Mines and fairy lands ignore it.
            if (!monster || battleIndex < 0 || battleIndex >= int(monster->dup_id.size())) return {};
            const DungeonRow* dungeon = DungeonConfig.find(monster->dup_id[size_t(battleIndex)]);
            if (!dungeon) return {};
            opponent = dungeon->monster_id;
            power = monster->recom_power;
            break;
        }
        case SLG_UNIT_TYPE::Mine: {
            const WorldMineRow* mine = WorldMineConfig.find(id);
            // A missing mine leaves dungeon null too, so the single check that follows also covers
            // the read of mine->recom_power.
            const DungeonRow* dungeon = mine ? DungeonConfig.find(mine->dup_id) : nullptr;
            if (!dungeon) return {};
            opponent = dungeon->monster_id;
            power = mine->recom_power;
            break;
        }
        case SLG_UNIT_TYPE::Cave: {
            // The id of a fairy land carries its level (level × 10 + land); the round's row is round × 10 + land.
            const WorldFairyLandRoundRow* round =
                WorldFairyLandRoundConfig.find(clampedTo<int>(int64_t(getCaveTurn()) * 10 + id % 10));
            if (!round) return {};
            opponent = round->monster_id;
            power = round->commend_power;
            break;
        }
        default: return {};
    }
    const MonsterRow* monster = MonsterConfig.find(opponent);
    if (!monster) return {};
    SlgDefTeamInfo info{.name = monster->name,
                        .power = power,
                        .soldier_num = monster->soldier,
                        .dam_level = monster->dam_level,
                        .resist_level = monster->resist_level,
                        .restrain_id = monster->restrain_id};
    for (const MonsterUnit& unit : monster->battle_unit) info.attendant_skill_list.push_back(unit.skill);
    for (const MonsterTalisman& talisman : monster->talisman) {
        if (const BaseTalismanRow* row = BaseTalismanConfig.find(talisman.tid)) {
            // Keyed by the talisman's slot, not by its order in the list, so a second talisman
            // with the same pos overwrites the first. Those without a base row are left out.
            info.talisman_skill_list[row->pos] = talisman.skill;
        }
    }
    return info;
}

// Ordinary monsters open their panel whether or not they are being removed. A treasure box that is
// being removed opens nothing; otherwise the player is asked first, after a request for the
// current counts.
void SlgBaseCom::openSlgMonsterInfo(const WorldMonsterRecord& monster, bool removing) {
    const WorldMonsterRow* row = WorldMonsterConfig.find(monster.npc_id);
    if (!row) return;
    if (row->type != SLG_MON_TYPE::TreasureBox) return openMonsterPanel(monster);
    if (removing) return;
    // The position is copied because the callbacks run after this call returns, when the record
    // passed by reference may be gone.
    const int key = monster.pos;
    reqMapTreasureBox(
        0, {this, [this, key](const s2c_slg_map_treasure_box& counts) {
                const int free = saturatingSub(systemParam<int>(kFreeBoxesParam), counts.used_num);
                std::string text;
                if (free > 0) {
                    text = stringCfgCom.contentfmt("slg_treasure_tips8", free);
                } else {
                    const AttrList price = systemParam<AttrList>(kBoxPriceParam);
                    // Just the first entry of the price list is shown, and an empty list falls
                    // back to a default entry so that front is not called on it.
                    const AttrTriple first = price.empty() ? AttrTriple{} : price.front();
                    text = stringCfgCom.contentfmt("slg_treasure_tips9", first.num, Game.attrCom->getName(first));
                }
                Game.tinyCom->showModalDialog({.content = text,
                                               .callback1 = {this, [](bool) {}},
                                               .callback2 = {this, [this, key](bool) { reqMapTreasureBox(key); }}});
            }});
}
