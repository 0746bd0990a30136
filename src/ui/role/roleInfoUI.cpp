/*
 * Shows the player's card and keeps it current. The frame and the figure are built once, while
 * refresh rewrites the texts, the values and the red mark, first from the constructor and then on
 * each of the listed notifications. The red mark also has an event of its own, so it can change
 * without the rest being redrawn. The data is read from the stores each time, and the card keeps
 * no copy in fields.
 */
#include "ui/role/roleInfoUI.h"

#include "Game.h"
#include "types/GlobalEvent.h"
#include "ui/common/Actor.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/league/LeagueDB.h"
#include "ui/perform/PerformMgr.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/setting/SettingCom.h"
#include "ui/tool/ToolCom.h"

namespace {

/// In the order of the layout's rows.
constexpr std::array kFightValues = {E_FIGHT_ATTR::UPPER_HAND,  E_FIGHT_ATTR::HP,  E_FIGHT_ATTR::MDF,
                                     E_FIGHT_ATTR::DEF,         E_FIGHT_ATTR::ATK, E_FIGHT_ATTR::DAM_LEVEL,
                                     E_FIGHT_ATTR::RESIST_LEVEL};

}  // namespace

roleInfoUI::roleInfoUI() {
    loadLayout("ui/role/roleInfoUI", ViewType::fullScr);
    buildScene();
    onClick("btnSetting", [] { Game.settingCom->openSettingUI(); });
    onClick("btnChange", [] { Game.playerCom->openRoleChangeShapeUI(); });
    listenCustomEvent(GlobalEvent::ROLE_RED_NOTIFY, &roleInfoUI::updateRed);
    // At once, not when the card is next on top: it shows through the dialogs that change these.
    onNotify({cmd::UpdatePlayerAttr, cmd::ExteriorWear, cmd::Rename, cmd::KvInfo, cmd::ExteriorChange},
             &roleInfoUI::refresh);
    refresh();
}

void roleInfoUI::buildScene() {
    at("panBgEffect").add(Spine::create("dh_slot_bg", {.ani = "xinxi"})).fixParentCenterPos();
    // The figure is picked by gender once; refresh does not touch it.
    Actor& figure =
        at("panFigure")
            .emplace<Actor>(Game.playerDB->getGenderFigure(), ActorParams{.ani = "idle", .scale = SpineScale::other});
    figure.addShadow(Game.playerDB->getGenderFigureSpineId());
    figure.fixParentBotPos();
}

void roleInfoUI::refresh() {
    showIdentity();
    showValue(at("panPower"), {E_BASE_ATTR::POWER, Game.playerDB->getRoleFightPower()});
    // Rows are numbered from 1 in the order of kFightValues: panFight1 shows UPPER_HAND and
    // panFight7 shows RESIST_LEVEL. Moving an entry moves its value to another row.
    for (int position = 1; const E_FIGHT_ATTR attr : kFightValues) {
        // An attribute without a value shows as 0.
        showValue(at(formatText("panFight%d", position++)),
                  {attr, Game.playerDB->getFightAttrByType(attr).value_or(0)});
    }
    Game.pfmMgr->setMsgLock(false);
    updateRed();
}

void roleInfoUI::showIdentity() {
    const PlayerDB& player = *Game.playerDB;
    at<Text>("labName").setString(player.getPlayerName());
    at<Text>("labDH").setString(player.getDHName());
    for (const char* label : {"labName", "labDH"}) changeColor(at<Text>(label), player.getDHNameColor());
    // Two separate tests, so a gender that is neither hides both icons.
    at("imgMale").setVisible(player.getGender() == Gender::Male);
    at("imgFemale").setVisible(player.getGender() == Gender::Female);
    at<Text>("labLeague").setString(Game.leagueDB->getLeagueName());
}

void roleInfoUI::showValue(Node& row, const AttrTriple& value) {
    decorator::initTinyIcon(row.at("imgIcon"), value);
    row.at<Text>("labValue").setString(value.num);
    // Captures the value by copy, as refresh passes temporaries that are gone by the time of a
    // tap.
    onClick(row, [value] { Game.toolCom->openToolDescUI(value); });
}

void roleInfoUI::updateRed() {
    const int count = Game.playerDB->getRoleChangeShapeRedNum();
    at("btnChange/imgRed").setVisible(count > 0);
    at<Text>("btnChange/labRed").setString(count);
}

void roleInfoUI::destroy(Task closed) {
    UIer::destroy(closed);
    // Releases the same lock as refresh does, in case it was set again since.
    Game.pfmMgr->setMsgLock(false);
}
