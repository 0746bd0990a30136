/*
 * Stores the mails in one map by id; a box is merely the set of mails with its `mail_type`. Server
 * lists, pushes and edits by id all end by telling the HUD, so its badge can follow. Lists are
 * handed out as copies, whereas `getMailByTypeID` returns a pointer into the map, which the next
 * `initMailData` or `clear` makes invalid.
 */
#include "ui/mail/MailDB.h"

#include "Game.h"
#include "config/StringTable.h"
#include "ui/mail/MailCom.h"
#include "util/table_util.h"

GAME_MODULE(MailDB)

namespace {

using enum E_MAIL_TYPE;

// The order is a priority: `updateCurMailType` takes the first box with news, so news in both
// `USERMAIL` and `SLGREPORT` leads to `USERMAIL`. The list also decides which types `addOneMail`
// accepts.
constexpr E_MAIL_TYPE kBoxes[] = {SYSMAIL, USERMAIL, SLGREPORT, MYSENDMAIL};

const std::map<E_MAIL_ICON_TYPE, const char*> E_MAIL_ICON = {
    {E_MAIL_ICON_TYPE::READ, "uires/fonts/word/icon_msg2.png"},
    {E_MAIL_ICON_TYPE::UNREAD, "uires/mail/icon_msg1.png"},
    {E_MAIL_ICON_TYPE::GETED_ATTACH, "uires/fonts/word/icon_item2.png"},
    {E_MAIL_ICON_TYPE::UNGET_ATTACH, "uires/mail/icon_item1.png"},
};

void refreshHud() {
    Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, "mail");
}

}  // namespace

bool MailDB::addOneMail(const MailRecord& mail) {
    if (std::ranges::count(kBoxes, mail.mail_type) == 0) return false;
    // Stored before a report is opened below, so that the read reply finds the mail to update.
    mails_[mail.mail_id] = mail;
    if (!mail.isUnread() || mail.mail_type != SLGREPORT) return true;
    if (mail.param.empty()) return false;
    if (mail.param.front().type != E_CONTENT_TYPE::SLG_SPY_ID) return true;
    // An unread spy report opens by itself, which makes a tip needless. Opening it also requests
    // that it be marked as read.
    Game.mailCom->openReport(mail);
    return false;
}

void MailDB::initMailData(const std::vector<MailRecord>& mails) {
    // The list comes without bodies; one that has been fetched stays, since its mail may be open.
    const auto earlier = std::exchange(mails_, {});
    // The map was emptied first, so a mail the server no longer lists disappears. For a mail
    // already known, flags such as `is_read` come from the new list; only body, attachments and
    // parameters are carried over, and only when the new body is empty.
    for (MailRecord mail : mails) {
        if (const MailRecord* known = table_util::findIn(earlier, mail.mail_id); known && mail.content.empty()) {
            mail.content = known->content;
            mail.attach = known->attach;
            mail.param = known->param;
        }
        // The result is dropped, since a whole list brings no tips; an unread spy report in it is
        // opened all the same.
        addOneMail(mail);
    }
    refreshHud();
}

void MailDB::onNewMail(const MailRecord& mail) {
    if (addOneMail(mail)) Game.tipMsg(stringCfgCom.content("get_new_mail"));
    refreshHud();
}

// An id that is not in the store is skipped, as a mail may be gone before the reply about it
// arrives.
void MailDB::change(int64_t mailId, FunctionRef<void(MailRecord&)> edit) {
    if (MailRecord* mail = table_util::findIn(mails_, mailId)) edit(*mail);
    refreshHud();
}

void MailDB::updateMailData(int64_t mailId, const s2c_mail_read& body) {
    change(mailId, [&](MailRecord& mail) {
        mail.content = body.content;
        mail.attach = body.attach;
        mail.param = body.param;
        // The flag runs against its name: 0 means read, as `getMailIcon` also takes it.
        mail.is_read = 0;
    });
}

void MailDB::updateMailExtract(int64_t mailId, int untaken) {
    change(mailId, [=](MailRecord& mail) { mail.is_extract = untaken; });
}

void MailDB::updateMailLock(int64_t mailId, int locked) {
    change(mailId, [=](MailRecord& mail) { mail.is_lock = locked; });
}

void MailDB::clear() {
    mails_.clear();
    curMailType_ = USERMAIL;
}

std::vector<MailRecord> MailDB::getMailListByType(E_MAIL_TYPE box) const {
    std::vector<MailRecord> list;
    for (const auto& [id, mail] : mails_) {
        if (mail.mail_type == box) list.push_back(mail);
    }
    std::ranges::sort(list, std::greater(), [](const MailRecord& mail) {
        // Sorted downwards by rank, then time, then id. Locked mail ranks 2, unread 1 and read 0,
        // so a locked mail of time 100 precedes an unread one of time 300, and that precedes a
        // read one of time 500. The id settles equal times, which keeps the order stable between
        // refreshes.
        return std::tuple(mail.is_lock == 1 ? 2 : mail.isUnread(), mail.time, mail.mail_id);
    });
    return list;
}

const MailRecord* MailDB::getMailByTypeID(E_MAIL_TYPE box, int64_t mailId) const {
    const MailRecord* mail = table_util::findIn(mails_, mailId);
    return mail && mail->mail_type == box ? mail : nullptr;
}

std::string MailDB::getMailIcon(const MailRecord& mail) {
    using enum E_MAIL_ICON_TYPE;
    // Attachments outrank the read state: an unread mail with goods shows the goods icon, not the
    // unread one.
    if (mail.is_attach == 1) return E_MAIL_ICON.at(mail.hasUntaken() ? UNGET_ATTACH : GETED_ATTACH);
    return E_MAIL_ICON.at(mail.is_read == 0 ? READ : UNREAD);
}

std::string MailDB::getTitle(const MailRecord& mail) {
    return stringCfgCom.contentOr(mail.title, "mail_title_none");
}

int MailDB::countNews(E_MAIL_TYPE box) const {
    return int(std::ranges::count_if(
        mails_, [box](const auto& entry) { return entry.second.mail_type == box && entry.second.isNews(); }));
}

int MailDB::getAllRedNum() const {
    return std::ranges::any_of(kBoxes, [this](E_MAIL_TYPE box) { return countNews(box) > 0; });
}

int MailDB::getRedNumByType(E_MAIL_TYPE box) const {
    return box == MYSENDMAIL ? 0 : countNews(box);
}

void MailDB::updateCurMailType() {
    const auto box = std::ranges::find_if(kBoxes, [this](E_MAIL_TYPE each) { return countNews(each) > 0; });
    if (box != std::end(kBoxes)) curMailType_ = *box;
}
