#pragma once

#include "ui/common/UIer.h"
#include "ui/mail/MailCom.h"

/// Writes a mail to friends or guild members.
class writeMailUI : public UIer {
public:
    writeMailUI(BaseCom* ctrler, const std::optional<Contact>& receiver,
                const std::optional<std::string>& answeredTitle);

private:
    void setReceivers(const std::vector<Contact>& receivers);
    /// Why the mail cannot go; empty when it can.
    std::string findObjection(const std::string& content) const;
    void send();

    std::vector<int64_t> receivers_;
};
