/*
 * Fills the settings panel from the stored switches and the login data, and wires its buttons.
 * Each sound switch goes through bindSwitch, which ties a check box to a pair of labels and to the
 * SettingCom setter that stores the choice. The other buttons log out, ask for the customer
 * service page or copy the id.
 */
#include "ui/setting/settingUI.h"

#include "Game.h"
#include "data/LoginCom.h"
#include "data/LoginDB.h"
#include "engine/widget/Text.h"
#include "protocol/setting.h"
#include "ui/common/CheckBoxBinding.h"
#include "ui/setting/SettingCom.h"
#include "util/platform_util.h"
#include "util/sdk_util.h"

namespace {

constexpr double kCopiedTipTime = 2;

}  // namespace

settingUI::settingUI() {
    loadLayout("ui/setting/settingUI", ViewType::partScr);
    SettingCom& setting = *Game.settingCom;
    bindSwitch(at("cbBGM"), at("labBgmOn"), at("labBgmOff"), SettingCom::getBGMStatus(),
               {&setting, &SettingCom::setBGMStatus});
    bindSwitch(at("cbAudio"), at("labAudioOn"), at("labAudioOff"), SettingCom::getAudioStatus(),
               {&setting, &SettingCom::setAudioStatus});
    at<Text>("labID").setString(Game.loginDB->getGuid());
    at("btnTalkGM").setVisible(!Game.loginDB->isVerifying());
    onClick("btnChange", &settingUI::switchAccount);
    onClick("btnTalkGM", &settingUI::askCustomerService);
    onClick("btnCopy", &settingUI::copyBindId);
}

// Shared by both switches: `state` sets the first look, and `store` receives G_ON or G_OFF on each
// later flip.
void settingUI::bindSwitch(Node& box, Node& onLabel, Node& offLabel, int state, Callback<void(int)> store) {
    // Captured by copy in the handler below, which outlives this call; the labels themselves stay
    // references into the layout.
    const auto show = [&onLabel, &offLabel](bool on) {
        onLabel.setVisible(on);
        offLabel.setVisible(!on);
    };
    const auto flip = [show, store](CheckBox&, bool on) {
        store(on ? G_ON : G_OFF);
        show(on);
    };
    CheckBoxBinding::of(box.as<CheckBox>()).onEvent({this, flip});
    box.as<CheckBox>().setSelected(state == G_ON);
    // Sets the labels for the stored state, so they are right before the first flip.
    show(state == G_ON);
}

void settingUI::switchAccount() {
    Game.loginCom->onLogout();
    Game.openGameWithIdx(SCENCE_ID::LOGIN);
}

void settingUI::askCustomerService() {
    // The request carries the current server's name, and the page opens only once the reply brings
    // its address.
    Game.settingCom->request(cmd::CustomerServiceUrl, {Game.loginCom->getCurSvrName()},
                             [](const s2c_customer_service_url& reply) { sdk_util::showGMView(reply.url); });
}

void settingUI::copyBindId() {
    const std::string& id = Game.loginDB->getGuid();
    platform_util::setCopyToClipboard(id, false);
    Game.tipMsg("绑定ID复制成功（" + id + ")", kCopiedTipTime, {}, true);
}
