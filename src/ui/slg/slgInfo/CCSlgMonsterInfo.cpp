/*
 * Shows one monster from the record it was given and turns its buttons into scouting, a march, a
 * team action or a search for another target. The config row is looked up anew from npc_id where
 * it is needed, and without a row the panel stays undrawn. draw fills the upper part and ends with
 * drawBottom, which chooses between the action buttons and the search. Before a scout or a march
 * is sent, the map is asked again whether the monster is still there, as it may have gone while a
 * dialog or the picker was open.
 */
#include "ui/slg/slgInfo/CCSlgMonsterInfo.h"

#include <cmath>

#include "Game.h"
#include "config/ActivityContentConfig.h"
#include "config/DungeonConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "data/GameSystemCom.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/SystemFuncType.h"
#include "types/TeamType.h"
#include "ui/activity/ActivityCom.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/common/decorator.h"
#include "ui/slg/CCslgMapUI.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/slgInfo/CCSlgMineInfo.h"
#include "ui/team/CCTeamCom.h"
#include "util/view_util.h"

namespace {

constexpr int kSpriteStepsParam = 128;
constexpr double kTick = 0.25;
constexpr double kFootShare = 0.15;
/// The monsters' rigs are drawn at their battle size; the figure box shows them at half of it.
constexpr double kFigureFit = 0.5;

// Null when the config has no row for the monster's npc_id.
const WorldMonsterRow* rowOf(const WorldMonsterRecord& monster) {
    return WorldMonsterConfig.find(monster.npc_id);
}

}  // namespace

CCSlgMonsterInfo::CCSlgMonsterInfo(WorldMonsterRecord monster, int64_t sprite, double endTime)
    : monster_(monster), sprite_(sprite), endTime_(endTime) {
    loadLayout("ui/slg/slgInfo/CCSlgMonsterInfo", ViewType::partScr);
    onClick("btnClose", [this] { destroy(); });
    onClick("btnSave", [this] {
        if (const WorldMonsterRow* row = rowOf(monster_)) Game.slgCom->openSlgAddFavoriteUI(monster_.pos, row->name);
    });
    onClick("btnCheck", &CCSlgMonsterInfo::spy);
    onClick("btnAck", &CCSlgMonsterInfo::attack);
    onClick("btnGoto", &CCSlgMonsterInfo::searchWeaker);
    onClick("btnHelp", [] { common_util::openComContentUI({stringCfgCom.content("slg_cost_sprite_drop")}); });
    // A private monster cannot be kept as a favourite.
    at<Button>("btnSave").changeEnabled(!monster_.bPrivate);
    at<Button>("btnCheck").changeEnabled(maySpyOn(SLG_UNIT_TYPE::Monster, monster_.bPrivate));
    // An end time of zero or less means that there is no countdown, so no tick is scheduled.
    if (endTime_ > 0) scheduleUpdate(kTick);
    draw();
}

// The type is tested first: a Locate monster has the same mark as subtype 4 whatever its own
// subtype is. Subtypes other than 1, 2 and 4 share the last mark.
std::string CCSlgMonsterInfo::gradeMark(SLG_MON_TYPE type, int subtype) {
    if (type == SLG_MON_TYPE::Locate) return "uires/common/icon_65_1.png";
    switch (subtype) {
        case 1: return "uires/common/icon_65.png";
        case 2: return "uires/common/icon_64.png";
        case 4: return "uires/common/icon_65_1.png";
        default: return "uires/common/icon_63.png";
    }
}

// The extras are reached through a chain: the current special dup, the row's first dup_id, that
// dungeon's spec_order, and the activity parameter at that place, which names a DropShow row.
// Where a link is missing, the row's own drops are returned unchanged.
AttrList CCSlgMonsterInfo::dropsOf(int monsterId) {
    const WorldMonsterRow* row = WorldMonsterConfig.find(monsterId);
    if (!row) return {};
    // A copy, because the extras are appended to it and the config row must stay as it is.
    AttrList drops = row->drop_award;
    const int special = Game.actCom->getDB().getCurSpecialDup();
    if (special <= 0 || row->dup_id.empty()) return drops;
    const DungeonRow* dungeon = DungeonConfig.find(row->dup_id.front());
    const ActivityContentRow* content = ActivityContentConfig.find(special);
    if (!dungeon || !content) return drops;
    const int order = dungeon->spec_order;
    // The order counts from 1: with three parameters, 1 reads param[0] and 3 reads param[2], while
    // 0 and 4 add nothing. A parameter of zero or less also means no extras.
    if (order < 1 || order > int(content->param.size()) || content->param[order - 1] <= 0) return drops;
    const DropShowRow* extra = DropShowConfig.find(content->param[order - 1]);
    if (extra) drops.insert(drops.end(), extra->showlist.begin(), extra->showlist.end());
    return drops;
}

void CCSlgMonsterInfo::draw() {
    const WorldMonsterRow* row = rowOf(monster_);
    if (!row) return;
    at<Text>("labName").setString(row->name);
    Node& box = at("panFigure");
    // Emptied first, so that drawing again replaces the figure instead of stacking a second one on
    // it.
    box.removeAllChildren();
    // The figure stands on its feet: it is centred by its foot a little above the box's floor.
    Spine& figure = box.add(Spine::create(row->spine_name, {.sub_file_idx = 2}));
    figure.setPosition(box.getContentWidth() / 2, box.getContentHeight() * kFootShare + row->offsety);
    // The row's scale is a percentage: 80 gives 0.8 * 0.5 = 0.4.
    figure.setScale(row->scale / 100.0 * kFigureFit);
    at<ImageView>("imgGrade").loadTexture(gradeMark(row->type, row->subtype));
    const bool locate = row->type == SLG_MON_TYPE::Locate;
    at<Text>("labLv").setString(row->type == SLG_MON_TYPE::TreasureMon ? "???" : std::to_string(row->lv));
    at("panLv").setVisible(!locate);
    // One number holds both coordinates: 123045 is shown as 123 and 45.
    at<Text>("labPos").setString(stringCfgCom.contentfmt("slg_pos", monster_.pos / 1000, monster_.pos % 1000));
    at<Text>("labDesc").setString(row->desc);
    // The recommended power is coloured against the strongest idle troop, but for a TeamMon
    // against the troop in the SLG team's formation, which counts as 0 when none is set.
    int64_t reference = Game.slgCom->getMaxIdleTeamPower();
    if (row->type == SLG_MON_TYPE::TeamMon) {
        const int troop = Game.teamCom->getFromationTroopId(E_TEAM_TYPE::SLG_TEAM);
        reference = troop > 0 ? Game.slgCom->getTeamInfo(troop).power : 0;
    }
    Text& power = at<Text>("labPower");
    power.setString(std::to_string(row->recom_power));
    power.setColor(CCSlgMineInfo::powerColor(row->recom_power, reference));
    // The sprite counter belongs to ordinary monsters; the others show their remaining time in its
    // place, if they have an end time.
    const bool ordinary = row->type == SLG_MON_TYPE::Nomarl;
    at("panSprite").setVisible(ordinary);
    at("panTime").setVisible(!ordinary && endTime_ > 0);
    if (ordinary) {
        // Just the leading values of the first and last steps set the colour. If these are 10 and
        // 30, a counter of 10 is green, 11 to 30 amber and 31 red. With no steps both limits are
        // 0, so a positive counter is red.
        const auto steps = systemParam<std::vector<std::vector<int64_t>>>(kSpriteStepsParam);
        const int64_t first = steps.empty() || steps.front().empty() ? 0 : steps.front().front();
        const int64_t last = steps.empty() || steps.back().empty() ? 0 : steps.back().front();
        Text& sprite = at<Text>("labSprite");
        sprite.setString(formatText("%d/%d", sprite_, CCSlgMineInfo::spriteStep(sprite_)));
        sprite.setColor(sprite_ <= first  ? Color::rgb(0x469400)
                        : sprite_ <= last ? Color::rgb(0xc48b02)
                                          : Color::rgb(0xee1813));
    }
    // Fills the time label at once, so that it does not wait for the first tick.
    if (endTime_ > 0) updateFunc(0);
    drawBottom();
}

// The row is dereferenced without a test: call this only once the row is known to exist, as draw
// does.
void CCSlgMonsterInfo::drawBottom() {
    const WorldMonsterRow& row = *rowOf(monster_);
    const bool locate = row.type == SLG_MON_TYPE::Locate;
    AttrList awards;
    // A monster the player may not march on yet shows its first-kill awards, a tip and the search
    // button in place of the action buttons.
    if (!Game.slgCom->checkCanMarchOnMon(row.id)) {
        at<Text>("txtBotTitle").setString(stringCfgCom.content("slg_mon_info_tip1"));
        awards = row.first_award_show;
        at("panBtnList").setVisible(false);
        at("labTip").setVisible(true);
        at("btnGoto").setVisible(true);
    } else {
        at("labTip").setVisible(false);
        at("btnGoto").setVisible(false);
        at("panBtnList").setVisible(true);
        const bool first = Game.slgCom->checkMonCanFirstKill(row.id);
        at<Text>("txtBotTitle").setString(stringCfgCom.content(first ? "slg_mon_info_tip1" : "slg_mon_info_tip2"));
        // The first-kill awards are shown as long as they can still be won, and the regular drops
        // after that.
        awards = first ? row.first_award_show : dropsOf(row.id);
        at("btnSave").setVisible(!locate);
        if (locate) at<Text>("btnAck/txt").setString(stringCfgCom.content("slg_locate"));
    }
    auto& list = at<ListView>("lvAward");
    list.removeAllItems();
    const Node& model = at("itemAward");
    for (const AttrTriple& thing : awards) {
        const Ref<Node> cell = model.deepClone();
        decorator::addToolAttr(*cell, thing);
        list.addChild(cell);
    }
}

void CCSlgMonsterInfo::updateFunc(double dt) {
    UIer::updateFunc(dt);
    if (endTime_ <= 0) return;
    // Rounded up and kept from going negative: 4.2 seconds left count as 5, and a time that has
    // passed as 0. Reaching 0 does not close the panel.
    const double left = std::max(std::ceil(endTime_ - TimeUtil.getCurTimeStamp()), 0.0);
    at<Text>("panTime/labTime").setString(TimeEx::timeFormatStr(left));
}

// The lookup sits inside the confirmation's callback, so it sees the map as it is when the player
// agrees, not when the button was pressed.
void CCSlgMonsterInfo::spy() {
    Game.slgCom->confirmSpy({this,
                             [this] {
                                 if (!Game.slgMapCom->getWorldMonsterData(monster_.pos)) {
                                     Game.tipMsg(stringCfgCom.content("slg_target_invalid"));
                                     return destroy();
                                 }
                                 // The reply's code is not looked at: the panel closes on a
                                 // refusal as well.
                                 Game.slgCom->reqSpy(monster_.pos, {this, [this](const CodeReply&) { destroy(); }});
                             }},
                            true);
}

void CCSlgMonsterInfo::attack() {
    if (!Game.slgCom->checkSystemsOpen(marchSystems(SLG_UNIT_TYPE::Monster, monster_.npc_id))) return;
    const WorldMonsterRow* row = rowOf(monster_);
    if (!row) return;
    // A monster that is not fought alone goes through the team: a leader changes the team's target
    // to it, while another player is taken to the team view. No troop is picked here.
    if (!marchesAloneOn(row->type)) {
        if (!Game.teamCom->isTeamLeader(E_TEAM_TYPE::SLG_TEAM)) {
            Game.teamCom->checkOpenTeamView(E_TEAM_TYPE::SLG_TEAM, monster_.pos);
        } else {
            Game.teamCom->reqChangeTarget(monster_.npc_id, monster_.pos);
        }
        return destroy();
    }
    // The panel is destroyed right after the picker opens, so the callback holds its own copy of
    // the record and is bound to slgCom instead of this panel.
    const WorldMonsterRecord monster = monster_;
    Game.slgCom->openSlgTeamSelectView(
        SLG_TEAM_DEPLOY_TYPE::Atk, {Game.slgCom.get(), [monster](int troop) { return onTroopChosen(monster, troop); }},
        std::nullopt, monster_.pos);
    destroy();
}

// Returns true on both paths, also when the monster is gone and no march is sent.
bool CCSlgMonsterInfo::onTroopChosen(const WorldMonsterRecord& monster, int troop) {
    const CCslgMapUI* map = Game.uiManager->getLayer<CCslgMapUI>();
    // Without an open map layer the monster cannot be checked and is treated as gone.
    if (!map || !map->checkPosHasMonser(monster.pos)) {
        Game.tipMsg(stringCfgCom.content("slg_ack_tips2"));
        return true;
    }
    // Private monsters have an attack request of their own; for the others a march is sent to the
    // position.
    if (monster.bPrivate) {
        Game.slgCom->reqAckWorldPrivate(troop, SLG_PRIVATE_OBJ_TYPE::MONSTER, monster.pos);
    } else {
        Game.slgCom->marchTo(monster.pos, troop);
    }
    return true;
}

void CCSlgMonsterInfo::searchWeaker() {
    const WorldMonsterRow* row = rowOf(monster_);
    if (!row) return;
    // The level limit is the highest the player can attack now, and the subtype stays that of this
    // monster. The callback is bound to slgMapCom because the panel is destroyed before the reply
    // arrives.
    Game.slgCom->reqWorldSearch(1, row->subtype, Game.slgCom->getCanAckMaxMonsterLv(),
                                {Game.slgMapCom.get(), [](const s2c_slg_search& reply) {
                                     if (reply.code != 0) return;
                                     // Position 0 in a successful reply means that nothing was
                                     // found.
                                     if (reply.pos == 0) return Game.tipMsg(stringCfgCom.content("slg_search_tips2"));
                                     Game.slgMapCom->jumpToSlgMapPosByKey(reply.pos, {}, true);
                                 }});
    destroy();
}
