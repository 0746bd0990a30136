/*
 * Shows the mails of one box, with tabs, badges and bulk actions. The current box is kept in
 * `Game.mailDB`: a tab click sets it there and requests the list, and the view redraws from the
 * store when the reply is announced. Actions on rows go out through `Game.mailCom`, and their
 * results come back the same way or through a callback.
 */
#include "ui/mail/MailBox.h"

#include "Game.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "ui/common/CheckBoxBinding.h"
#include "ui/common/ComTipUI.h"
#include "ui/common/widget_ext.h"
#include "ui/mail/MailCom.h"
#include "ui/mail/MailDB.h"

namespace {

using enum E_MAIL_TYPE;

// Both the click handlers and `showTabs` walk this table, so a box added here gets its button,
// highlight and badge together.
constexpr std::pair<E_MAIL_TYPE, const char*> kTabs[] = {
    {USERMAIL, "btnReceived"}, {MYSENDMAIL, "btnSent"}, {SYSMAIL, "btnSystem"}, {SLGREPORT, "btnReports"}};

}  // namespace

MailBox::MailBox(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/mail/CCMailBoxUI", ViewType::fullScr);
    mails_.attach(at("scvMails"), {at("row"), 6}, {this, &MailBox::fillRow});
    for (const auto& [box, button] : kTabs) {
        onClick(button, [chosen = box] {
            // The box is set before the request, because the refresh that follows the reply reads
            // it. `reqMailList` announces a failed reply too, and the tab then shows the mail
            // already stored.
            Game.mailDB->setCurMailType(chosen);
            Game.mailCom->reqMailList();
        });
    }
    onClick("btnDeleteAll", &MailBox::deleteAll);
    onClick("btnTakeAll", [] { Game.mailCom->reqToGetMailAttach(); });
    onClick("btnWrite", [] { Game.mailCom->openWriteMailUI(); });
    // Deleting and locking need no entry: a successful delete fetches the list again, which
    // announces `MailList`, and a lock brings its own callback.
    refreshOn({cmd::MailList, cmd::MailExtract, cmd::MailRead, cmd::MailNew});
    // Must come before the first `refresh`, which draws whichever box is current by then.
    Game.mailDB->updateCurMailType();
    refresh();
}

void MailBox::refresh() {
    showTabs();
    const E_MAIL_TYPE box = Game.mailDB->getCurMailType();
    const std::vector<MailRecord> mails = Game.mailDB->getMailListByType(box);
    mails_.setDataList(mails);
    at("panEmpty").setVisible(mails.empty());
    at<Text>("panEmpty/txt").setString(box == MYSENDMAIL ? "给朋友写封信交流下感情吧。" : "55555,都没有人给人家写信");
    at<Text>("labCount").setString(formatText("%d/%d", mails.size(), kMailBoxSize));

    // The two bulk buttons exclude each other. While one mail of the box still has goods to take,
    // "take all" stands in place of "delete all", so unclaimed goods are not deleted in bulk. Sent
    // mail offers no goods.
    const bool offersGoods = box != MYSENDMAIL && std::ranges::any_of(mails, &MailRecord::hasUntaken);
    at("btnTakeAll").setVisible(offersGoods);
    at("btnDeleteAll").setVisible(!offersGoods);
    at<Widget>("btnDeleteAll").changeEnabled(!mails.empty());
}

void MailBox::showTabs() {
    for (const auto& [box, name] : kTabs) {
        auto& button = at<Widget>(name);
        const int news = Game.mailDB->getRedNumByType(box);
        showAsTab(button, box == Game.mailDB->getCurMailType());
        button.at("panBadge").setVisible(news > 0);
        button.at<Text>("panBadge/txt").setString(std::to_string(news));
    }
}

void MailBox::fillRow(Node& row, const MailRecord& mail) {
    const auto time = double(mail.time);
    row.at<ImageView>("imgIcon").loadTexture(MailDB::getMailIcon(mail));
    row.at<Text>("labSubject").setString(MailDB::getTitle(mail));
    row.at<Text>("labName").setString(mail.show_name);
    row.at<Text>("labTime").setString(TimeUtil.getDate(time) + " " + TimeUtil.getHHMM(time));
    // The handler keeps its own copy of the mail, since it outlives this call and the reference
    // passed in.
    onClick(row, [this, mail] { open(mail); });

    auto& lock = row.at<CheckBox>("cbLock");
    lock.setSelected(mail.is_lock != 0);
    CheckBoxBinding::of(lock).onEvent(
        {this, [this, id = mail.mail_id](CheckBox&, bool locked) {
             // The callback runs on failure as well. The store is then unchanged, and the refresh
             // puts the box back to the stored lock state.
             Game.mailCom->reqToLockMail(id, locked, {this, [this] { requestRefresh(); }});
         }});
}

// Reports go straight to `openReport`, which sends the read request itself. Other mail opens only
// once its body has arrived and been stored.
void MailBox::open(const MailRecord& mail) {
    if (mail.mail_type == SLGREPORT) return Game.mailCom->openReport(mail);
    Game.mailCom->reqToReadMail(mail.mail_id,
                                {this, [mail] { Game.mailCom->openSysMailUI(mail.mail_type, mail.mail_id); }});
}

void MailBox::deleteAll() {
    if (mails_.getDataList().empty()) return Game.tipMsg("没有可删除的邮件");
    // The box is noted when the question is asked, so the deletion concerns that box even if
    // another has become current by the time of the answer.
    showConfirmTip("是否删除此页所有未锁定邮件？", {this, [box = Game.mailDB->getCurMailType()] {
                                                        Game.mailCom->reqToDeleteMail(E_MAIL_DEL_TYPE::DEL_BY_TYPE,
                                                                                      toInt(box));
                                                    }});
}
