#pragma once

#include "protocol/Command.h"
#include "protocol/ContentParam.h"
#include "protocol/chat.h"
#include "protocol/result_code.h"
#include "types/AttrTriple.h"

/// The four boxes.
enum class E_MAIL_TYPE { SYSMAIL = 0, MYSENDMAIL = 1, USERMAIL = 2, SLGREPORT = 3 };
enum class E_MAIL_DEL_TYPE { DEL_BY_TYPE = 0, DEL_ONE_MAIL = 1 };

inline constexpr int kMailBoxSize = 50;
inline constexpr int kMailContentLimit = 200;
/// The `SystemParamConfig` row with the rank from which a player may write.
inline constexpr int kMailRankParam = 95;

/// One mail. Two flags read the opposite way from their names; `isUnread` and `hasUntaken` read them rightly.
struct MailRecord {
    int64_t mail_id = 0;
    E_MAIL_TYPE mail_type = E_MAIL_TYPE::SYSMAIL;
    int is_read = 0;
    int is_attach = 0;
    int is_extract = 0;
    int64_t time = 0;
    std::string title;
    std::string content;
    AttrList attach;
    /// The sender or, in the sent box, the receiver.
    std::string show_name;
    int is_lock = 0;
    std::vector<ContentParam> param;
    int64_t sender_id = 0;
    FIELDS(mail_id, mail_type, is_read, is_attach, is_extract, time, title, content, attach, show_name, is_lock, param,
           sender_id)

    bool isUnread() const { return is_read == 1; }
    bool hasUntaken() const { return is_attach == 1 && is_extract == 1; }
    bool isNews() const { return isUnread() || hasUntaken(); }
};

struct s2c_mail_list {
    int code = 0;
    std::vector<MailRecord> mail_list;
    FIELDS(code, mail_list)
};

struct s2c_mail_read {
    int code = 0;
    std::string content;
    AttrList attach;
    std::vector<ContentParam> param;
    FIELDS(code, content, attach, param)
};

struct s2c_mail_new {
    MailRecord mail_info;
    FIELDS(mail_info)
};

namespace MailCode {
inline constexpr int NoSuchReceiver = 1;
inline constexpr int NoSuchMail = 19002001;
inline constexpr int NothingToTake = 19001001;
inline constexpr int StillHasAttachments = 19003001;
/// A receiver's box holds as many as it may, and none of them may go to make room.
inline constexpr int BoxIsFull = 19004001;
inline constexpr int EmptyContent = 19004002;
}  // namespace MailCode

/// The refusal of a letter's content, `ResultCode::Ok` for one that holds something and counts at most
/// `kMailContentLimit` characters, brackets and all (`ChatText::charactersOf`); so its bytes are at most three times
/// as many.
inline int mailContentRefusal(std::string_view content) {
    if (content.empty()) return MailCode::EmptyContent;
    return ChatText::charactersOf(content) > kMailContentLimit ? ResultCode::TooLong : ResultCode::Ok;
}

namespace cmd {
inline constexpr Command<s2c_mail_list> MailList{19000};
inline constexpr Command<CodeReply> MailExtract{19001};
inline constexpr Command<s2c_mail_read> MailRead{19002};
inline constexpr Command<CodeReply> MailDelete{19003};
inline constexpr Command<CodeReply> MailSend{19004};
inline constexpr Command<s2c_mail_new> MailNew{19005};
inline constexpr Command<CodeReply> MailLock{19006};
}  // namespace cmd
