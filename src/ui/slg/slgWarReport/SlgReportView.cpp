/*
 * Runs the bottom bar and the list helpers that the war and spy reports share. A report calls
 * initBottomBar once its layout is loaded; the settings are stored in params_, and the button
 * handlers read them from there at each click. Delete and share act on the mail, contact on the
 * other player and robbery on the map position.
 */
#include "ui/slg/slgWarReport/SlgReportView.h"

#include "Game.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "protocol/chat.h"
#include "protocol/mail.h"
#include "ui/chat/ChatCom.h"
#include "ui/common/ComTipUI.h"
#include "ui/common/UIManager.h"
#include "ui/mail/MailCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"

void SlgReportView::initBottomBar(ReportBarParams params) {
    // Stored before anything else, because the lines below and all later clicks read params_ and
    // not the argument.
    params_ = std::move(params);
    const bool linked = !params_.mailId.has_value();
    auto& robbery = at<Button>("btnRobbery");
    robbery.setTitleText(params_.robberyCaption);
    at<Button>("btnDelete").changeEnabled(!linked);
    at<Button>("btnShare").changeEnabled(!linked);
    // Contact needs both a mail and a player: a player id of 0 keeps it disabled even in a mailed
    // report.
    at<Button>("btnContcat").changeEnabled(!linked && params_.contactPlayer != 0);
    robbery.changeEnabled(!linked && params_.robbery);
    onClick("btnDelete", [this] {
        const int64_t mailId = params_.mailId.value_or(0);
        // The mail id is copied into the confirm callback. After the delete request is sent, the
        // report closes without waiting for the answer.
        showConfirmTip(params_.deleteQuestion, {this, [this, mailId] {
                                                    Game.mailCom->reqToDeleteMail(E_MAIL_DEL_TYPE::DEL_ONE_MAIL,
                                                                                  mailId);
                                                    destroy();
                                                }});
    });
    onClick("btnShare", [this] { showShare(!shareShown_); });
    onClick("btnContcat", [this] { Game.chatCom->openChatInfoUI(params_.contactPlayer); });
    onClick("btnRobbery", [this] { jumpTo(params_.robberyPos); });
    // A tap on the share panel itself closes it, while btnShare toggles it.
    onClick("panShare", [this] { showShare(false); });
    onClick("btnWorld", [this] { share(int(E_CHAT_CHANNEL::CN_WORLD)); });
    onClick("btnLeague", [this] { share(int(E_CHAT_CHANNEL::CN_LEAGUE)); });
    showShare(false);
}

void SlgReportView::jumpTo(int tileKey) {
    // The callback is bound to the map component, as this static function has no view to bind to.
    Game.slgMapCom->jumpToSlgMapPosByKey(tileKey, {Game.slgMapCom.get(), [] { Game.uiManager->closeAllView(); }});
}

void SlgReportView::showShare(bool shown) {
    shareShown_ = shown;
    at("panShare").setVisible(shown);
}

void SlgReportView::share(int channel) {
    // Without a guild the function returns before hiding the panel, so the player can still choose
    // the world channel.
    if (channel == int(E_CHAT_CHANNEL::CN_LEAGUE) && !Game.playerDB->isInLeague()) {
        return Game.tipMsg(stringCfgCom.content("league_shop_tips"));
    }
    showShare(false);
    Game.slgCom->reqShareWarReportOrSpy(channel, params_.mailId.value_or(0));
}

Ref<Node> SlgReportView::clone(std::string_view name) const {
    return at(std::string("panTemplates/") + std::string(name)).deepClone();
}

// Accepts null so that the make functions can return their result directly, even when there is no
// block.
bool SlgReportView::addItem(const Ref<Node>& item) {
    if (!item) return false;
    at<ListView>("lvContent").pushBackCustomItem(item->as<Widget>());
    return true;
}

bool SlgReportView::isMonsterOfType(const UnitInfo& unit, SLG_MON_TYPE type) {
    // The unit's kind is checked before the lookup because ids belong to different tables per
    // kind; a mine's id could otherwise match a monster row.
    if (unit.opp_type != SLG_UNIT_TYPE::Monster && unit.opp_type != SLG_UNIT_TYPE::MonInvade) return false;
    const WorldMonsterRow* row = WorldMonsterConfig.find(unit.id);
    return row && row->type == type;
}
