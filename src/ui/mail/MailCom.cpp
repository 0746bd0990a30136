/*
 * Sends the mail requests, writes successful replies into `Game.mailDB` and announces them to the
 * views. The store is updated before callbacks and notices run, so whoever they reach reads the
 * new data. The module also checks whether a letter may be sent and remembers when the last one
 * went. Views that need server data are opened from the reply's callback.
 */
#include "ui/mail/MailCom.h"

#include "Game.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "data/GameSystemCom.h"
#include "lib/TimeEx.h"
#include "protocol/result_code.h"
#include "ui/chat/FriendCom.h"
#include "ui/mail/ContactUI.h"
#include "ui/mail/MailBox.h"
#include "ui/mail/MailDB.h"
#include "ui/mail/mailSysReport.h"
#include "ui/mail/writeMailUI.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"

GAME_MODULE(MailCom)

MailCom::MailCom() {
    registerNetHandler(
        cmd::MailNew, [](const s2c_mail_new& push) { Game.mailDB->onNewMail(push.mail_info); }, true, true);
}

void MailCom::reqMailList(Task done) {
    request(cmd::MailList, {0}, [=](const s2c_mail_list& reply) {
        // A failed reply leaves the stored mail as it was, but the callback and the notice still
        // run, so `openMailBox` opens its view in either case.
        if (reply.code == 0) Game.mailDB->initMailData(reply.mail_list);
        done();
        Game.notify(cmd::MailList, reply);
    });
}

void MailCom::reqToGetMailAttach(int64_t mailId) {
    request(cmd::MailExtract, {mailId}, [this, mailId](const CodeReply& reply) {
        // Claiming everything can change many mails at once, so the list is fetched anew, even
        // after a failure. A single claim just sets its own mail's untaken mark to 0.
        if (mailId == 0) {
            reqMailList();
        } else if (reply.code == 0) {
            Game.mailDB->updateMailExtract(mailId, 0);
        }
        Game.notify(cmd::MailExtract, reply);
    });
}

void MailCom::reqToReadMail(int64_t mailId, Task read) {
    request(cmd::MailRead, {mailId}, [=](const s2c_mail_read& reply) {
        // A failure ends here without callback or notice. On success the body must be stored
        // before `read` runs, because the view opened there takes it from the store.
        if (reply.code != 0) return;
        Game.mailDB->updateMailData(mailId, reply);
        read();
        Game.notify(cmd::MailRead, reply);
    });
}

void MailCom::reqToDeleteMail(E_MAIL_DEL_TYPE mode, int64_t idOrBox) {
    request(cmd::MailDelete, {mode, idOrBox}, [this](const CodeReply& reply) {
        // The store is not edited here: a deletion by box can remove many mails, and the fresh
        // list shows which remain.
        if (reply.code == 0) reqMailList();
    });
}

void MailCom::reqToSendMail(const std::vector<int64_t>& receivers, const std::string& content, const std::string& title,
                            Task sent) {
    if (!Game.gameSystemCom->checkSystemOpenAndTips(E_SYSTEM_TYPE::MAIL)) return;
    // The needed rank itself suffices: with 5 needed, a player at 4 gets the tip and one at 5 may
    // send.
    if (const int needed = systemParam<int>(kMailRankParam); Game.playerDB->getCurDHId() < needed) {
        return Game.tipMsg(stringCfgCom.contentfmt("common_dh_lv_limit", Game.playerDB->getDHName(needed)));
    }
    request(cmd::MailSend, {counted(receivers), title, content}, [this, sent](const CodeReply& reply) {
        if (reply.code == MailCode::NoSuchReceiver) Game.tipMsg("用户不存在");
        // The server's wait runs from a letter whose reply the screen missed: the screen waits anew from this reply.
        if (reply.code == ResultCode::CoolingDown) {
            lastSendTime_ = TimeUtil.getCurTimeStamp();
            Game.tipMsg(kTooSoonText);
        }
        // Every failure stops here, so `sent` does not run and the writing view keeps its text.
        // Codes other than the two above end without a tip.
        if (reply.code != 0) return;
        lastSendTime_ = TimeUtil.getCurTimeStamp();
        Game.tipMsg("发送成功");
        reqMailList();
        sent();
    });
}

void MailCom::reqToLockMail(int64_t mailId, bool locked, Done done) {
    request(cmd::MailLock, {mailId, locked ? 1 : 0}, [=](const CodeReply& reply) {
        // `done` runs after either outcome and gets the code, so the caller can restore a check
        // box that the server did not accept.
        if (reply.code == 0) {
            Game.mailDB->updateMailLock(mailId, locked);
            Game.tipMsg(locked ? "锁定邮件成功" : "解锁邮件成功");
        }
        done(reply.code);
    });
}

void MailCom::openMailBox(std::optional<int> box) {
    reqMailList({this, [this, box] {
                     // A number outside the range from 0 to `SLGREPORT` is ignored and the current
                     // box stays. The box must be set before the view opens, as its constructor
                     // reads it.
                     if (box && *box >= 0 && *box <= toInt(E_MAIL_TYPE::SLGREPORT))
                         Game.mailDB->setCurMailType(E_MAIL_TYPE(*box));
                     openView<MailBox>(this);
                 }});
}

void MailCom::openWriteMailUI(std::optional<Contact> receiver, std::optional<std::string> title) {
    openView<writeMailUI>(this, receiver, title);
}

void MailCom::openContactUI(ContactMode mode) {
    // The friends are fetched first because the picker fills its friends tab in its constructor.
    Game.friendCom->reqFriendList({this, [this, mode] { openView<ContactUI>(this, mode); }});
}

void MailCom::openSysMailUI(E_MAIL_TYPE box, int64_t mailId) {
    // The constructor of `mailSysReport` dereferences this same lookup, so a mail that has left
    // the store in the meantime must be stopped here.
    if (Game.mailDB->getMailByTypeID(box, mailId)) openView<mailSysReport>(this, box, mailId);
}

namespace {

/// The third value of a war report's parameter that marks a shared report: its replays are asked as shared ones.
constexpr std::string_view kSharedReport = "1";

}  // namespace

// A report without parameters is neither marked as read nor opened. Otherwise the view opens at
// once from the parameters at hand, without waiting for the read reply; a type other than the two
// below is only marked.
void MailCom::openReport(const MailRecord& mail) {
    if (mail.param.empty()) return;
    reqToReadMail(mail.mail_id);
    const ContentParam& report = mail.param.front();
    if (report.type == E_CONTENT_TYPE::SLG_SPY_ID) Game.slgCom->openSpyReportUI(report.number(1), mail.mail_id);
    if (report.type == E_CONTENT_TYPE::SLG_BAT_ID)
        Game.slgCom->opeSlgWarReportUI(report.number(1), mail.mail_id, report.text(3) == kSharedReport);
}
