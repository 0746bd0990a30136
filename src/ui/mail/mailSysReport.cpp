/*
 * Shows a single mail. The constructor draws the text and attachments once, while `refresh` looks
 * the mail up again and updates just the take and delete buttons, for instance after a claim.
 * Deleting sends the request and closes the view without waiting for the reply.
 */
#include "ui/mail/mailSysReport.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/Text.h"
#include "ui/chat/ChatCom.h"
#include "ui/common/ComTipUI.h"
#include "ui/common/decorator.h"
#include "ui/mail/MailCom.h"
#include "ui/mail/MailDB.h"
#include "util/RichTextUtil.h"

mailSysReport::mailSysReport(BaseCom* ctrler, E_MAIL_TYPE box, int64_t mailId)
    : UIer(ctrler), box_(box), mailId_(mailId) {
    loadLayout("ui/mail/mailSysReport", ViewType::fullScr);
    // A copy, because the button handlers below use it later, when a fetched list may have
    // replaced the stored mail. The lookup must succeed, which `MailCom::openSysMailUI` checks
    // beforehand.
    const MailRecord mail = *Game.mailDB->getMailByTypeID(box, mailId);
    showBody(mail);
    at("btnTake").setVisible(box == E_MAIL_TYPE::SYSMAIL);
    for (const char* button : {"btnContact", "btnReply"}) at(button).setVisible(box == E_MAIL_TYPE::USERMAIL);

    onClick("btnDelete", &mailSysReport::askToDelete);
    onClick("btnTake", [mailId] { Game.mailCom->reqToGetMailAttach(mailId); });
    onClick("btnContact", [mail] { Game.chatCom->openChatInfoUI(mail.sender_id); });
    onClick("btnReply", [mail] { Game.mailCom->openWriteMailUI(Contact{mail.sender_id, mail.show_name}, mail.title); });
    refreshOn({cmd::MailExtract});
    refresh();
}

void mailSysReport::showBody(const MailRecord& mail) {
    at<Text>("labSubject").setString(MailDB::getTitle(mail));
    at<Text>("labName").setString(
        stringCfgCom.contentfmt(box_ == E_MAIL_TYPE::MYSENDMAIL ? "mail_receiver" : "mail_sender", mail.show_name));
    Game.richTextUtil->createByParams({.content = mail.content,
                                       .param = mail.param,
                                       .richtext_type = E_CONTENT_TYPE::RECORD_FOR_MAIL,
                                       .parentNode = at("panContent"),
                                       .bIsC2 = true});
    at("panAttach").setVisible(!mail.attach.empty());
    decorator::fillCells(at("lvAttach"), at("cell"), mail.attach);
}

void mailSysReport::refresh() {
    const MailRecord* mail = Game.mailDB->getMailByTypeID(box_, mailId_);
    // The mail can leave the store while the view is open; the buttons then keep their last state.
    if (!mail) return;
    // "Already taken" needs a mail that came with attachments and has none left. A mail without
    // attachments keeps the other label, but its button is disabled.
    at<Text>("btnTake/txt").setString(mail->is_attach == 1 && !mail->hasUntaken() ? "已领取" : "领取附件");
    at<Widget>("btnTake").changeEnabled(mail->hasUntaken());
    // A system mail cannot be deleted while it holds untaken goods; the refresh after the claim
    // enables the button. Mail in the other boxes can be deleted at any time.
    at<Widget>("btnDelete").changeEnabled(box_ != E_MAIL_TYPE::SYSMAIL || !mail->hasUntaken());
}

void mailSysReport::askToDelete() {
    if (!Game.mailDB->getShowDelTips()) return deleteMail();
    // The flag lives in the store and is cleared as the question appears, whatever the answer, so
    // later deletions, also from other mails' views, go ahead unasked.
    Game.mailDB->setShowDelTips(false);
    showConfirmTip("是否删除此邮件？", {this, &mailSysReport::deleteMail});
}

void mailSysReport::deleteMail() {
    Game.mailCom->reqToDeleteMail(E_MAIL_DEL_TYPE::DEL_ONE_MAIL, mailId_);
    destroy();
}
