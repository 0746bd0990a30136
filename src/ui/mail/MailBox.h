/*
 * Declares the mailbox view, whose own state is just the scroll list; the current box is kept in
 * `Game.mailDB`.
 */
#pragma once

#include "protocol/mail.h"
#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorV.h"

/// The four boxes of mail.
class MailBox : public UIer {
public:
    explicit MailBox(BaseCom* ctrler);
    void refresh() override;

private:
    void showTabs();
    void fillRow(Node& row, const MailRecord& mail);
    void open(const MailRecord& mail);
    void deleteAll();

    ScrollViewListControlorV<MailRecord> mails_;
};
