#pragma once

#include "lib/BaseCom.h"
#include "protocol/mail.h"

enum class E_MAIL_ICON_TYPE { READ = 1, UNREAD = 2, GETED_ATTACH = 3, UNGET_ATTACH = 4 };

/// The player's mail, in four boxes.
class MailDB : public BaseCom {
public:
    void initMailData(const std::vector<MailRecord>& mails);
    void onNewMail(const MailRecord& mail);
    /// The mail has been read, and has its body now.
    void updateMailData(int64_t mailId, const s2c_mail_read& body);
    void updateMailExtract(int64_t mailId, int untaken);
    void updateMailLock(int64_t mailId, int locked);
    void clear() override;

    /// Locked mail, then unread mail, then the rest; within each, the newest first.
    std::vector<MailRecord> getMailListByType(E_MAIL_TYPE box) const;
    const MailRecord* getMailByTypeID(E_MAIL_TYPE box, int64_t mailId) const;
    static std::string getMailIcon(const MailRecord& mail);
    static std::string getTitle(const MailRecord& mail);
    /// 1 when any box holds news.
    int getAllRedNum() const;
    int getRedNumByType(E_MAIL_TYPE box) const;

    E_MAIL_TYPE getCurMailType() const { return curMailType_; }
    void setCurMailType(E_MAIL_TYPE box) { curMailType_ = box; }
    /// Turns to a box that holds news, if there is one.
    void updateCurMailType();
    /// Whether deleting a single mail asks first.
    bool getShowDelTips() const { return showDelTips_; }
    void setShowDelTips(bool asks) { showDelTips_ = asks; }

private:
    /// False when the mail should arrive without a tip.
    bool addOneMail(const MailRecord& mail);
    void change(int64_t mailId, FunctionRef<void(MailRecord&)> edit);
    int countNews(E_MAIL_TYPE box) const;

    std::map<int64_t, MailRecord> mails_;
    E_MAIL_TYPE curMailType_ = E_MAIL_TYPE::USERMAIL;
    bool showDelTips_ = true;
};
