/*
 * Shows one tech node with its requirements and turns its buttons into requests to CCBuildingCom.
 * The constructor draws the header and the condition list once; after that a 0.2 second timer runs
 * countdown, and tech notifications either close the view or switch its panels through showState.
 * The levels shown are those of the node, clamped by presentLevel, while some checks use the
 * tech's real level. countdown also serves the rows of other running techs, which fillConditions
 * records in queueRows_, so the list has to be filled before the first countdown.
 */
#include "ui/mainhall/CCBuildingTechLevelUp.h"

#include "Game.h"
#include "config/HomeViewConfig.h"
#include "config/StringTable.h"
#include "config/VipConfig.h"
#include "data/AttrCom.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "engine/core/Saturating.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/mainhall/BuildingData.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/home_views.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/tool/ToolCom.h"
#include "util/common_util.h"

namespace {

using enum E_BUILDING_STATE;

constexpr Color kMet{0x46, 0x94, 0x00};
constexpr Color kUnmet{255, 18, 0};

CCBuildingCom& home() {
    return *Game.ccBuildingCom;
}

// Amounts up to and including 10,000 are written in full, larger ones in the short unit form.
std::string amountText(int64_t amount) {
    return amount > 10'000 ? common_util::unitConvert(Value(amount)) : std::to_string(amount);
}

std::string levelText(int level) {
    return stringCfgCom.content("level") + std::to_string(level);
}

// A team counts as out in whatever state is not Idle, Invalid or Def; start asks this before the
// soldier tech.
bool troopOut() {
    using enum SLG_TEAM_STATE;
    return std::ranges::any_of(Game.slgCom->getTeamList(), [](const auto& each) {
        const SLG_TEAM_STATE state = each.second.state;
        return state != Idle && state != Invalid && state != Def;
    });
}

}  // namespace

CCBuildingTechLevelUp::CCBuildingTechLevelUp(BaseCom* ctrler, const TechNode& node) : UIer(ctrler), node_(node) {
    loadLayout("ui/mainhall/CCBuildingTechLevelUp", ViewType::partScr);
    onClick("mask", [this] { destroy(); });
    onClick("btnClose", [this] { destroy(); });
    onClick("panStart/btnStart", [this] { start(); });
    onClick("panStart/btnCancel", [this] { askCancel(); });
    onClick("panOpt/btnCancel", [this] { askCancel(); });
    onClick("panOpt/btnSpeedUp", [this] { speedUp(node_.tech); });
    // A record of a started upgrade closes the view, since its purpose is met. Other
    // notifications, a cancel among them, only swap the panels; the header and the conditions stay
    // as they were built.
    onNotify({cmd::HomeTechOpt}, [this](const EventData& data) {
        const auto* record = data.find<BuildingOptRecord>();
        if (record && record->opt == toInt(E_BUILDING_OPT::UPGRADE)) return destroy();
        showState();
    });
    listenCustomEvent(GlobalEvent::ON_TECH_UPGRADE, [this] { destroy(); });
    showHeader();
    fillConditions();
    showState();
    // Run once by hand so that the texts are right before the timer's first tick.
    countdown();
    scheduleUpdate(0.2, {this, [this] { countdown(); }});
}

// Clamps the real level into the node's range. For a node from 3 to 6, level 1 gives 3, level 5
// stays 5 and level 8 gives 6, so a node already passed shows its own ceiling and not the tech's
// progress beyond it.
int CCBuildingTechLevelUp::presentLevel() const {
    const int level = home().getTechData(node_.tech).lv;
    return level > node_.high ? node_.high : level <= node_.low ? node_.low : level;
}

void CCBuildingTechLevelUp::showHeader() {
    const int present = presentLevel();
    // The row of the present level also describes the step to the next one: its time, its needs
    // and its costs.
    const TechData row = home().getTechConfigByTechId(node_.tech, present);
    at<ImageView>("panInfo/panItem/icon").loadTexture(row.icon);
    at<Text>("panProp1/labName").setString(row.name);
    at<Text>("panProp1/nowLv").setString(stringCfgCom.content("common_lv_2") + std::to_string(present));
    at<Text>("panProp1/nextLv").setString(stringCfgCom.content("common_lv_2") + std::to_string(present + 1));
    at("panProp1/img").setVisible(!atCeiling());
    at("panProp1/nextLv").setVisible(!atCeiling());
    at<Text>("panProp2/labTime").setString(TimeEx::Get24FormatStr(std::ceil(row.needTime)));
    at<Text>("panProp3/desc").setString(row.desc);
    const int real = home().getTechData(node_.tech).lv;
    // The unlock test takes the real level and the resource test the clamped one. A node at its
    // ceiling keeps the button off even where the tech itself could go on.
    at<Widget>("panStart/btnStart")
        .changeEnabled(home().isTechCanUpgrade(node_.tech, real) && !atCeiling() &&
                       home().isResEnoughToUpgrade(node_.tech, present));
}

// PROCESSING swaps panStart for panOpt. The other states share panStart, where WAITING puts a
// cancel button and the place in the queue in place of the start button.
void CCBuildingTechLevelUp::showState() {
    const E_BUILDING_STATE state = home().getTechState(node_.tech);
    at("panStart").setVisible(state != PROCESSING);
    at("panOpt").setVisible(state == PROCESSING);
    at("panStart/btnStart").setVisible(state != WAITING);
    at("panStart/btnCancel").setVisible(state == WAITING);
    at("panStart/labWait").setVisible(state == WAITING);
    if (state == WAITING) {
        at<Text>("panStart/labWait")
            .setString(stringCfgCom.contentfmt("slg_tech_waiting", home().getTechWatingIndex(node_.tech)));
    }
}

void CCBuildingTechLevelUp::countdown() {
    const auto [left, total] = home().getTechUpgradeLeftTime(node_.tech);
    at<Text>("panOpt/panTime/labTime")
        .setString(stringCfgCom.contentfmt("act_left_time", home_views::durationText(left)));
    // The share done: 200 of 800 seconds left gives 75. The divisor is at least 1, because a tech
    // that isn't running may have a total of 0; panOpt is hidden then but still written.
    at<LoadingBar>("panOpt/panTime/progressBar")
        .setPercent(100.0 * double(saturatingSub(total, left)) / double(std::max<int64_t>(total, 1)));
    auto& label = at<Text>("panOpt/btnSpeedUp/txt");
    // Once the time is up there is nothing left to cancel, only to finish.
    at<Widget>("panOpt/btnCancel").changeEnabled(left > 0);
    // The label follows the same order of cases as speedUp, so the button says what a tap will do.
    // Change both together.
    if (left <= 0) {
        label.setString(stringCfgCom.content("slg_finsh_now"));
    } else if (home().isFreeToCompleteTecUpgrade(node_.tech)) {
        label.setString(stringCfgCom.content("slg_building_upgrade_free"));
    } else {
        label.setString(stringCfgCom.content("slg_building_upgrade5"));
    }
    // Rows of other techs have no finish label of their own: they tell only free from paid.
    for (const auto& [row, tech] : queueRows_) {
        const int64_t rowLeft = home().getTechUpgradeLeftTime(tech).first;
        row->at<Text>("labNeed").setString(
            stringCfgCom.contentfmt("slg_building_grade_process", home_views::durationText(rowLeft)));
        row->at<Text>("btnSpeedUp/title")
            .setString(stringCfgCom.content(home().isFreeToCompleteTecUpgrade(tech) ? "slg_building_upgrade_free"
                                                                                    : "slg_building_upgrade5"));
    }
}

// Clones the hidden template and hides its optional parts, so a caller turns on just what its row
// needs. The mark imgOk is not reset here; callers set it through markRow or by hand. The list
// keeps the row alive, which lets the reference outlast the local Ref.
Node& CCBuildingTechLevelUp::addRow() {
    Ref<Node> row = at("conditionItem").clone();
    row->setVisible(true);
    for (const char* name : {"btnSource", "btnSpeedUp", "imgError"}) row->at(name).setVisible(false);
    at("listView").addChild(row);
    return *row;
}

// The source button, which leads to where the need can be met, appears on unmet rows only.
void CCBuildingTechLevelUp::markRow(Node& row, bool met) {
    row.at("imgOk").setVisible(met);
    row.at("imgError").setVisible(!met);
    row.at("btnSource").setVisible(!met);
    row.at<Text>("labHas").setTextColor(met ? kMet : kUnmet);
}

void CCBuildingTechLevelUp::fillConditions() {
    auto& list = at<ListView>("listView");
    list.removeAllChildren();
    // queueRows_ holds plain pointers to rows that the list has just dropped, so both are emptied
    // together; countdown would otherwise write to dead nodes.
    queueRows_.clear();
    const int real = home().getTechData(node_.tech).lv;
    // At or past the node's ceiling there is no next step to list, so a single hint replaces the
    // conditions.
    if (real >= node_.high) {
        Ref<Node> tips = at("panTips").clone();
        tips->setVisible(true);
        list.addChild(tips);
        list.setTouchEnabled(false);
        return;
    }
    const TechData row = home().getTechConfigByTechId(node_.tech, std::max(real, node_.low));

    for (const UpgradeQueueItem& item : home().getTechProcessingList()) {
        // This tech's own progress is shown in panOpt. The other running ones get a row with a
        // speed-up button, as they hold the queue it may be waiting for.
        if (item.id == node_.tech) continue;
        Node& cell = addRow();
        const TechData other = home().getTechData(item.id);
        cell.at<ImageView>("tool/imgIcon").loadTexture(other.icon);
        cell.at<Text>("labName").setString(other.name);
        cell.at<Text>("labHas").setString("");
        cell.at("imgOk").setVisible(false);
        cell.at("btnSpeedUp").setVisible(true);
        onClick(cell.at("btnSpeedUp"), [tech = item.id] { speedUp(tech); });
        queueRows_.emplace_back(&cell, item.id);
    }
    for (const LevelNeed& need : row.up_need_builds) {
        Node& cell = addRow();
        // A need names a building type, which is resolved to the first building of that type.
        // While that one is locked its level counts as 0, whatever its data says.
        const int buildingId = home().getFirstBuildingId(need.id);
        const BuildingData building = home().getBuildingData(buildingId);
        const bool unlocked = home().isUnlocked(buildingId);
        const int has = unlocked ? building.lv : 0;
        cell.at<ImageView>("tool/imgIcon").loadTexture(building.icon2.empty() ? building.icon : building.icon2);
        cell.at("tool/imgBoard").setVisible(false);
        cell.at<Text>("labName").setString(building.name);
        cell.at<Text>("labNeed").setString(levelText(need.lv));
        cell.at<Text>("labHas").setString(std::to_string(has));
        markRow(cell, has >= need.lv);
        // A locked building has no level-up panel to open, so the button goes to the scene where
        // it stands, or does nothing if no scene is configured. An unlocked one opens its panel
        // and closes this view.
        onClick(cell.at("btnSource"), [this, type = need.id, buildingId, unlocked] {
            if (!unlocked) {
                const auto entry = BUILDING_TYPE_MAP(E_BUILDING_TYPE(type));
                const HomeViewRow* scene = entry ? HomeViewConfig.find(toInt(*entry)) : nullptr;
                if (scene) Game.gameSystemCom->Goto(scene->funcid);
                return;
            }
            home().openLevelUpPanelBySlgBuildgingType(type, buildingId);
            destroy();
        });
    }
    for (const LevelNeed& need : row.up_need_techs) {
        Node& cell = addRow();
        const TechData other = home().getTechData(need.id);
        cell.at<ImageView>("tool/imgIcon").loadTexture(other.icon);
        cell.at<Text>("labName").setString(other.name);
        cell.at<Text>("labNeed").setString(levelText(need.lv));
        cell.at<Text>("labHas").setString(std::to_string(other.lv));
        markRow(cell, other.lv >= need.lv);
        onClick(cell.at("btnSource"), [tech = need.id, level = other.lv] {
            // Opens the needed tech as a node from its present level up to kNoCeiling, so that no
            // tree node limits it.
            home().openTechLevelUpPanel({tech, level, kNoCeiling});
        });
    }
    // Fills what conditions and costs have in common and returns the amount held, 0 where there is
    // none. The click handler copies the thing, because the loop variable is gone by the time of a
    // tap.
    const auto fillThing = [this](Node& cell, const AttrTriple& thing) {
        cell.at<ImageView>("tool/imgIcon").loadTexture(Game.attrCom->getIcon(thing));
        cell.at<Text>("labName").setString(Game.attrCom->getName(thing));
        onClick(cell.at("btnSource"), [thing] { Game.toolCom->openGainWayUI(thing); });
        return Game.attrCom->getAttrNum(thing).value_or(0);
    };
    for (const AttrTriple& condition : row.up_condition) {
        Node& cell = addRow();
        const int64_t has = fillThing(cell, condition);
        cell.at<Text>("labNeed").setString(Game.gameSystemCom->getConditionStr(condition));
        cell.at<Text>("labHas").setString(std::to_string(has));
        markRow(cell, has >= condition.num);
    }
    const bool unlocked = home().isTechUnlocked(node_.tech, presentLevel());
    for (const AttrTriple& cost : row.up_need_resources) {
        Node& cell = addRow();
        const int64_t has = fillThing(cell, cost);
        cell.at("tool/imgBoard").setVisible(false);
        cell.at<Text>("labHas").setString(amountText(has));
        if (unlocked) {
            cell.at<Text>("labNeed").setString(amountText(cost.num));
            markRow(cell, has >= cost.num);
        } else {
            cell.at<Text>("labNeed").setString("???");
            cell.at("imgOk").setVisible(false);
            cell.at("imgError").setVisible(false);
            cell.at("btnSource").setVisible(has < cost.num);
            cell.at<Text>("labHas").setTextColor(cell.at<Text>("labNeed").getTextColor());
        }
    }
}

void CCBuildingTechLevelUp::start() {
    // Once the soldier tech has reached level 1, a further upgrade is held back while troops are
    // out; the dialog then offers the way to them instead of sending a request.
    if (node_.tech == kSoldierTech && home().checkTechLv(kSoldierTech, 1) && troopOut()) {
        Game.tinyCom->showModalDialog({.content = stringCfgCom.content("slg_tech_outside"),
                                       .callback1 = {this, [](bool) {}},
                                       .callback2 = {this, [](bool) {
                                                         Game.gameSystemCom->Goto({3024, 0});
                                                     }}});
        return;
    }
    // The VIP perk counts extra queues, so the one everybody has is taken off: two techs in the
    // queue pass 1. The request goes out only if openBuyTimesByVipPrvge returns true.
    const int used = int(home().getTechQueue().size()) - 1;
    if (Game.tinyCom->openBuyTimesByVipPrvge(VipPerk::kHome, VipPerk::kTechQueues, used, {},
                                             {.contentFmt = stringCfgCom.content("slg_building_tips"),
                                              .tips = stringCfgCom.content("slg_building_tips1")})) {
        home().reqTechUpgrade(node_.tech, E_BUILDING_OPT::UPGRADE);
    }
}

void CCBuildingTechLevelUp::askCancel() {
    Game.tinyCom->showModalDialog(
        {.content = stringCfgCom.content("slg_building_upgrade6"),
         .callback1 = {this, [](bool) {}},
         .callback2 = {this, [this](bool) { home().reqTechUpgrade(node_.tech, E_BUILDING_OPT::CANCEL); }}});
}

// Time up comes first and asks for FINISH, a rest within the free time asks for SPEED_UP without a
// cost, and whatever remains goes to the paid view, where 2 stands for a tech. It is static
// because queue rows call it for techs other than this node's.
void CCBuildingTechLevelUp::speedUp(Code tech) {
    if (home().getTechUpgradeLeftTime(tech).first <= 0) return home().reqTechUpgrade(tech, E_BUILDING_OPT::FINISH);
    if (home().isFreeToCompleteTecUpgrade(tech)) return home().reqTechUpgrade(tech, E_BUILDING_OPT::SPEED_UP);
    home().openBuildingSpeedUpView(2, tech);
}
