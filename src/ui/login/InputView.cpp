/*
 * Offers the last typed account, or the configured default, and on closing hands account and
 * channel to the login data, remembering the account for next time.
 */
#include "ui/login/InputView.h"

#include "Game.h"
#include "config/Settings.h"
#include "data/LocalDB.h"
#include "data/LoginDB.h"
#include "engine/platform/Platform.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"

InputView::InputView(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/common/inputPan");
    setModal(true);
    const std::string typed = Game.localDB->getStringForKey(LoginDB::kTypedAccountKey);
    row(kAccountField).at<TextField>("tf").setString(typed.empty() ? settings().defaultAccount : typed);
    onClick("panel/btn", [this] {
        // The callback comes first, while the fields can still be read; onClose() may destroy the
        // view.
        confirmed_(*this);
        onClose();
    });
}

std::string InputView::getTfString(int field) {
    return row(field).at<TextField>("tf").getString();
}

void InputView::setTxtString(int field, const std::string& label) {
    row(field).at<Text>("txt").setString(label);
}

void InputView::onClose() {
    const std::string account = getTfString(kAccountField);
    // Returning before destroy() keeps the view open, so whatever waits for its end runs only once
    // an account is stored.
    if (account.empty()) return Game.tipMsg("请输入账号");
    std::string channel = getTfString(kChannelField);
    if (channel.empty()) channel = platform().isDesktop() ? settings().DebugCfg.Windows_ChannelId : "0";
    Game.loginDB->setAccount(account);
    Game.loginDB->setPlatformChannelId(channel);
    Game.localDB->setStringForKey(LoginDB::kTypedAccountKey, account);
    destroy();
}
