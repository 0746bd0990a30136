/*
 * Shows an attendant's level and experience bar, and spends essence to raise them. A press goes
 * from upgrade through the request to its answer, which reads the new record and lets animateBar
 * run from the old values to the new; init then draws the settled state. For another player's
 * attendant the essence panel and the button are hidden and no red dot shows.
 */
#include "ui/attendant/ComponentInfo.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/core/Saturating.h"
#include "engine/widget/Text.h"
#include "protocol/attendant.h"
#include "protocol/player.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/decorator.h"
#include "ui/deploy/DeployDB.h"
#include "ui/tool/ToolCom.h"
#include "util/sound_util.h"

namespace {

constexpr AttrTriple kEssence{E_CURRENCY_ATTR::SEYEN};
constexpr double kRepeatInterval = 0.35;
constexpr double kBarTime = 0.5;

}  // namespace

ComponentInfo::ComponentInfo(const AttendantData& attendant, const AttendantList& list, bool isOther)
    : AttendantPage("ui/attendant/componentInfo", attendant, list, isOther) {
    at("panJingyuan").setVisible(!isOther);
    at("btnUpgrade").setVisible(!isOther);
    at("btnUpgrade").setExData("longPressInterval", kRepeatInterval);
    onClick("btnUpgrade", &ComponentInfo::upgrade, {.bLongPress = true});
    onClick("btnHelp", [this] { Game.attendantCom->openTalentUI(data_.tid); });
    onNotify({cmd::UpdatePlayerAttr}, &ComponentInfo::showEssence);
    // Refreshes the record without drawing, so a bar in motion is left alone.
    onNotify({cmd::AttendantList}, [this] { updateData(); });
    init();
}

void ComponentInfo::init() {
    // A bar still moving would draw its old level over the state drawn here.
    at("panExp").stopAllActions();
    showEssence();
    showBar(data_.level);
    showDot();
}

void ComponentInfo::showEssence() {
    decorator::addToolAttr(at("panJingyuan"), kEssence.withNum(Game.getNum(kEssence)));
}

void ComponentInfo::showDot() {
    at("imgRed").setVisible(!isOther_ && Game.deployDB->checkIsInDeploy(data_.tid) && AttendantDB::isCanUpgrade(data_));
}

std::string ComponentInfo::describeLimit() const {
    if (data_.level >= AttendantDB::getAttendantMaxLevel()) return stringCfgCom.content("rcg_lv_full");
    // Another player's attendant shows no level-cap tip: the cap and the building whose level the tip names are the
    // viewer's own, which neither bound that attendant nor are the owner's to raise.
    const LevelCap cap = AttendantDB::getCurMaxLevelLimit();
    return !isOther_ && data_.level >= cap.level
               ? stringCfgCom.contentfmt("att_level_tips", saturatingAdd(cap.buildingLevel, 1))
               : "";
}

double ComponentInfo::percentOfLevel() const {
    // 50 of 200 gives 25. The floor of 1 avoids a division by zero at a level that needs no
    // experience.
    return 100.0 * double(data_.exp) / double(std::max<int64_t>(1, AttendantDB::getAttendantLevelExp(data_.level)));
}

void ComponentInfo::showBar(int level, std::optional<double> percent) {
    const auto need = double(AttendantDB::getAttendantLevelExp(level));
    const bool full = data_.level >= AttendantDB::getAttendantMaxLevel();
    // In motion the percentage becomes points: 37.6 percent of a level needing 200 shows as 75. At
    // rest, the top level shows a full bar whatever exp holds.
    const double shown = percent ? std::floor(need * *percent / 100) : full ? need : double(data_.exp);
    const std::string limit = describeLimit();
    ComponentRender::renderLoadingBar(at("panExp"), shown, need,
                                      limit.empty() ? formatText("%d/%d", shown, need) : limit);
    at<Text>("labLevel")
        .setString(isOther_ ? stringCfgCom.contentfmt("common_lv3", level)
                            : stringCfgCom.contentfmt("common_lv4", level, AttendantDB::getCurMaxLevelLimit().level));
}

void ComponentInfo::upgrade() {
    // Without essence the request can still go out when the level's experience is already full, so
    // the gain window opens only below 100 percent.
    if (Game.getNum(kEssence) < 1 && percentOfLevel() < 100) {
        Game.toolCom->openGainWayUI(kEssence);
        return;
    }
    if (const std::string limit = describeLimit(); !limit.empty()) return Game.tipMsg(limit);
    // Level and percentage are copied now because updateData overwrites data_; the id check drops
    // an answer for an attendant no longer shown.
    const auto answered = [this, tid = data_.tid, level = data_.level, percent = percentOfLevel()](int code) {
        if (code != 0 || tid != data_.tid) return;
        updateData();
        animateBar(level, percent);
        common_util::playSoundByConfig("all_att_levelup");
    };
    Game.attendantCom->attendantReqToUpgrade(data_.tid, {this, answered});
}

void ComponentInfo::animateBar(int oldLevel, double oldPercent) {
    const bool gained = data_.level > oldLevel;
    if (gained) doSthDelay([] { Game.notify(AttendantNotice::Upgraded); }, kBarTime);
    Node& bar = at("panExp");
    bar.stopAllActions();
    // From level 10 at 60% to level 11 at 20%, the bar fills from 60 to 100 under level 10, and
    // init then draws level 11 at 20%. Without a new level it moves straight to the new
    // percentage.
    bar.runSeq({act::tween(kBarTime, oldPercent, gained ? 100 : percentOfLevel(),
                           {this, [this, oldLevel](double percent) { showBar(oldLevel, percent); }}),
                act::call({this, &ComponentInfo::init})});
}
