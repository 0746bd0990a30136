/*
 * Keeps a map of mails for each player and answers the client's requests to list, read, empty,
 * delete, lock and send them. System mails, battle reports and players' letters are all built by
 * letter and stored by deliver, which makes room in the mail's box, then stamps an id and a time.
 * Lists and new-mail notices go out through withoutBody, so the text waits for the reading.
 * Loading a player trims boxes that have outgrown the limit.
 */
#include "config/SystemParamConfig.h"
#include "server/Feature.h"
#include "server/features/player.h"
#include "server/features/social.h"
#include "server/features/waits.h"

namespace server {

struct Mailbox {
    std::map<int64_t, MailRecord> mails;
    FIELDS(mails)
};

namespace {

using enum E_MAIL_TYPE;

constexpr size_t kMostReceivers = 100;

// Decides what may vanish unasked: both the eviction in makeRoom and the deletion of a whole box
// spare mails that are locked or still hold goods.
bool isDisposable(const MailRecord& mail) {
    return !mail.is_lock && !mail.hasUntaken();
}

/// As lists carry it. A report needs its parameter to be opened.
MailRecord withoutBody(MailRecord mail) {
    mail.content.clear();
    mail.attach.clear();
    if (mail.mail_type != SLGREPORT) mail.param.clear();
    return mail;
}

/// Gives up the oldest disposable mails of the box until it holds fewer than `room` leaves; false when it cannot.
bool makeRoom(std::map<int64_t, MailRecord>& mails, E_MAIL_TYPE box, size_t room) {
    const auto inBox = [&](const auto& entry) { return entry.second.mail_type == box; };
    // Counts the box once and lowers the count with each erase. Were the size 50, a box of 50
    // asked for room 1 gives 51 > 50, drops one mail and stops at 49 + 1 = 50.
    for (auto held = size_t(std::ranges::count_if(mails, inBox)); held + room > size_t(kMailBoxSize); --held) {
        // The map is ordered by id, so the first match counts as the oldest only as long as newer
        // mails get higher ids.
        const auto oldest =
            std::ranges::find_if(mails, [&](const auto& entry) { return inBox(entry) && isDisposable(entry.second); });
        if (oldest == mails.end()) return false;
        mails.erase(oldest);
    }
    return true;
}

/// Gives false, keeping nothing, when the box has no room.
bool deliver(Player& receiver, MailRecord mail, bool read = false) {
    auto& mails = receiver.state<Mailbox>().mails;
    if (!makeRoom(mails, mail.mail_type, 1)) return false;
    mail.mail_id = receiver.world.newId();
    mail.time = receiver.world.now();
    // Despite its name the flag is set while a mail is unread: MailRead and MailExtract put it to
    // 0. The sender's own copy starts at 0.
    mail.is_read = mail.mail_type != MYSENDMAIL && !read;
    mail.is_attach = mail.is_extract = !mail.attach.empty();
    mails[mail.mail_id] = mail;
    if (mail.mail_type != MYSENDMAIL) receiver.push(cmd::MailNew, {withoutBody(mail)});
    return true;
}

MailRecord letter(E_MAIL_TYPE box, const std::string& title, const std::string& content, const std::string& name) {
    MailRecord mail;
    mail.mail_type = box;
    mail.title = title;
    mail.content = content;
    mail.show_name = name;
    return mail;
}

// A receiver who has blocked the sender gets nothing, but the sender is not refused and still gets
// a copy.
void write(Player& sender, Player& receiver, const std::string& title, const std::string& content) {
    MailRecord mail = letter(USERMAIL, title, content, nameOf(sender));
    mail.sender_id = sender.uid();
    // A letter that finds no room refuses the whole send; the sender's own copy is only kept when there is room.
    if (!hasBlocked(receiver, sender)) require(deliver(receiver, mail), MailCode::BoxIsFull);
    deliver(sender, letter(MYSENDMAIL, title, content, nameOf(receiver)));
}

/// A box that a former server let grow beyond its size gives up what it can.
void trimBoxes(Player& p) {
    // Room 0 lets a box that is exactly full pass untouched. The result is ignored: a box left
    // with only locked or untaken mails stays over the limit.
    for (const E_MAIL_TYPE box : {SYSMAIL, MYSENDMAIL, USERMAIL, SLGREPORT}) makeRoom(p.state<Mailbox>().mails, box, 0);
}

MailRecord& mailOf(Player& p, int64_t mailId) {
    return found(p.state<Mailbox>().mails, mailId, MailCode::NoSuchMail);
}

void seedMail(Player& p) {
    write(p, p.world.rival(5), "多谢相助", "前日秘境之中多亏道友出手，改日定当登门道谢。");
    write(p.world.rival(5), p, "举手之劳", "你我既是道友，何必言谢。\n洞府新得了好茶，随时恭候[018]");
    write(p.world.rival(3), p, "秘境之约", "听闻东海秘境近日现世，其中灵草遍地。道友若有闲暇，不妨同往。");
    sendMail(p, "修行须知", "每日登录可与好友互赠祝福。邮箱最多保留五十封邮件，重要的邮件请记得锁定。");
    sendMail(p, "维护补偿", "亲爱的道友：\n仙界灵脉检修已毕，奉上薄礼一份，还望笑纳。",
             {{E_CURRENCY_ATTR::GOLD, 100}, {E_CURRENCY_ATTR::SILVER, 20000}, AttrTriple::item(10032, 5)});
}

}  // namespace

bool sendMail(Player& receiver, const std::string& title, const std::string& content, const AttrList& attachments) {
    MailRecord mail = letter(SYSMAIL, title, content, "系统");
    mail.attach = attachments;
    return deliver(receiver, mail);
}

bool mailReport(Player& receiver, const std::string& title, ContentParam report, bool read) {
    MailRecord mail = letter(SLGREPORT, title, "", "系统");
    mail.param = {std::move(report)};
    return deliver(receiver, mail, read);
}

// The pointer leads into the player's map and holds until that mail is erased, which a later
// delivery to a full box may do. Null for an unknown id or a mail of another box.
const MailRecord* reportMailOf(Player& player, int64_t mailId) {
    const auto& mails = player.state<Mailbox>().mails;
    const auto found = mails.find(mailId);
    return found == mails.end() || found->second.mail_type != SLGREPORT ? nullptr : &found->second;
}

FEATURE(Mail) {
    onLoad(trimBoxes);
    onSeed(Profile::MidGame, seedMail);
    onEvent<RoleCreated>([](Player& p, const RoleCreated&) {
        sendMail(p, "初入云路", "道友初入仙途，这些盘缠且收好。", {{E_CURRENCY_ATTR::SILVER, 10000}});
    });

    on(cmd::MailList, [](Player& p) {
        s2c_mail_list reply;
        for (const auto& [id, mail] : p.state<Mailbox>().mails) reply.mail_list.push_back(withoutBody(mail));
        return reply;
    });

    on(cmd::MailRead, [](Player& p, int64_t mailId) {
        MailRecord& mail = mailOf(p, mailId);
        mail.is_read = 0;
        return s2c_mail_read{0, mail.content, mail.attach, mail.param};
    });

    on(cmd::MailExtract, E_SYSTEM_TYPE::MAIL, [](Player& p, int64_t mailId) {
        AttrList goods;
        for (auto& [id, mail] : p.state<Mailbox>().mails) {
            // An id of 0 takes the goods of every mail; any other id picks its one mail.
            if ((mailId != 0 && id != mailId) || !mail.hasUntaken()) continue;
            mail.is_extract = mail.is_read = 0;
            goods.insert(goods.end(), mail.attach.begin(), mail.attach.end());
        }
        require(!goods.empty(), MailCode::NothingToTake);
        p.grant(goods, E_SOURCE::EXTRACT_MAIL);
    });

    // idOrBox is a box's number when deleting by type and a mail's id otherwise.
    on(cmd::MailDelete, [](Player& p, E_MAIL_DEL_TYPE mode, int64_t idOrBox) {
        auto& mails = p.state<Mailbox>().mails;
        if (mode == E_MAIL_DEL_TYPE::DEL_BY_TYPE) {
            std::erase_if(mails, [=](const auto& entry) {
                return toInt(entry.second.mail_type) == idOrBox && isDisposable(entry.second);
            });
        } else {
            require(!mailOf(p, idOrBox).hasUntaken(), MailCode::StillHasAttachments);
            mails.erase(idOrBox);
        }
    });

    on(cmd::MailLock, E_SYSTEM_TYPE::MAIL,
       [](Player& p, int64_t mailId, int locked) { mailOf(p, mailId).is_lock = locked != 0; });

    on(cmd::MailSend, E_SYSTEM_TYPE::MAIL,
       [](Player& p, const std::vector<int64_t>& receivers, const std::string& title, const std::string& content) {
           require(rankOf(p) >= systemParam<int>(kMailRankParam), ResultCode::RankTooLow);
           // The limit counts the list as sent, before the set below drops duplicates: one uid
           // given 101 times is refused, given 100 times it gets one letter.
           require(!receivers.empty() && receivers.size() <= kMostReceivers, MailCode::NoSuchReceiver);
           require(title.size() <= kLongestMailTitle && content.size() <= kLongestMailContent, ResultCode::TooLong);
           const int refusal = mailContentRefusal(content);
           require(refusal == ResultCode::Ok, refusal);
           // Comes after the checks above, so a letter refused for rank, length or content never
           // reaches the wait.
           requireWaited(p, RequestWaits::kLetter);
           for (const int64_t uid : std::set(receivers.begin(), receivers.end()))
               write(p, found(p.world.findPlayer(uid), MailCode::NoSuchReceiver), title, content);
       });
}

}  // namespace server
