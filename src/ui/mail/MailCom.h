#pragma once

#include "lib/BaseCom.h"
#include "protocol/mail.h"

/// What the contact picker picks players for.
enum class ContactMode { FOR_MAIL = 1, FOR_LEAGUE = 2 };

/// A player to write to.
struct Contact {
    int64_t id = 0;
    std::string name;
};

/// The data of `GlobalEvent::ON_CHOOSE_CONTACT`.
struct ChosenContacts {
    std::vector<Contact> list;
};

/// Fetches, sends and claims mail, and opens its views.
class MailCom : public BaseCom {
public:
    /// A letter sent before the wait after the last one is over.
    static constexpr const char* kTooSoonText = "发送频率过高";

    MailCom();

    void reqMailList(Task done = {});
    /// With 0, the attachments of every mail.
    void reqToGetMailAttach(int64_t mailId = 0);
    /// `read` runs only on success.
    void reqToReadMail(int64_t mailId, Task read = {});
    /// `idOrBox` is a mail's id, or for `DEL_BY_TYPE` an `E_MAIL_TYPE`.
    void reqToDeleteMail(E_MAIL_DEL_TYPE mode, int64_t idOrBox);
    /// `sent` runs only on success.
    void reqToSendMail(const std::vector<int64_t>& receivers, const std::string& content, const std::string& title,
                       Task sent = {});
    void reqToLockMail(int64_t mailId, bool locked, Done done = {});
    /// The server's time of the last mail that was sent; 0 before the first.
    double getLastSendTime() const { return lastSendTime_; }
    void clear() override { lastSendTime_ = 0; }

    /// `box` is an `E_MAIL_TYPE`; a box with news goes before it.
    void openMailBox(std::optional<int> box = {});
    /// `title` is that of the mail being answered.
    void openWriteMailUI(std::optional<Contact> receiver = {}, std::optional<std::string> title = {});
    void openContactUI(ContactMode mode = ContactMode::FOR_MAIL);
    void openSysMailUI(E_MAIL_TYPE box, int64_t mailId);
    /// Marks a war or spy report as read, and opens it.
    void openReport(const MailRecord& mail);

private:
    double lastSendTime_ = 0;
};
