#pragma once

#include "protocol/mail.h"
#include "ui/common/UIer.h"

/// Shows one mail, with its attachments.
class mailSysReport : public UIer {
public:
    /// The mail is in the store.
    mailSysReport(BaseCom* ctrler, E_MAIL_TYPE box, int64_t mailId);
    void refresh() override;

private:
    void showBody(const MailRecord& mail);
    void askToDelete();
    void deleteMail();

    E_MAIL_TYPE box_;
    int64_t mailId_;
};
