/*
 * Lets the player type or draw a new name, checks it here, and asks the server only when the
 * checks pass. A refusal from either side ends up in the same tip label, and the dialog stays open
 * for another try.
 */
#include "ui/role/roleChangeNameUI.h"

#include "Game.h"
#include "config/MsgConfig.h"
#include "config/RoleNameConfig.h"
#include "config/StringTable.h"
#include "engine/core/Services.h"
#include "protocol/player.h"
#include "protocol/result_code.h"
#include "ui/common/text_ext.h"
#include "ui/role/PlayerCom.h"

roleChangeNameUI::roleChangeNameUI() {
    loadLayout("ui/role/roleChangeNameUI", ViewType::partScr);
    at<Text>("labDesc").setString(stringCfgCom.content("role_tips_10"));
    // Once text is deleted, a tip about the earlier name no longer applies.
    onEvent(nameField(), {this, [this](TextFieldEvent event) {
                              if (event == TextFieldEvent::Deleted) showTip("");
                          }});
    onClick("imgRandom", &roleChangeNameUI::onImgRandomClicked);
    onClick("btnConfirm", &roleChangeNameUI::onBtnComfirmClicked);
}

TextField& roleChangeNameUI::nameField() const {
    return at<TextField>("tfName");
}

void roleChangeNameUI::showTip(std::string_view text) {
    at<Text>("labTip").setString(text);
}

void roleChangeNameUI::onImgRandomClicked() {
    nameField().setString(drawRoleName(service<Random>()));
    showTip("");
}

void roleChangeNameUI::onBtnComfirmClicked() {
    const std::string& name = nameField().getString();
    // Each failed check returns at once, so the tip names the first failure and no request goes
    // out.
    if (name.empty()) return showTip(stringCfgCom.content("role_tips_11"));
    if (!isRenameText(name)) return showTip(stringCfgCom.content("common_only_chinese"));
    if (Game.checkIsHadBlock(name)) return showTip(stringCfgCom.content("common_illegal"));
    Game.playerCom->reqToChangeName(name, {this, &roleChangeNameUI::onAnswered});
}

void roleChangeNameUI::onAnswered(int code) {
    // The server's code itself picks the message.
    if (code != ResultCode::Ok) return showTip(MsgConfig.get(code).text);
    Game.tipMsg(stringCfgCom.content("common_modify_succ"));
    destroy();
}
