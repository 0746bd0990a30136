/*
 * Collects receivers, title and text of a letter, checks them and hands them to `Game.mailCom`.
 * Receivers come from the constructor or from the contact picker's event, and both ways go through
 * `setReceivers`. The view closes only after a successful send, so a refused letter stays there to
 * be changed.
 */
#include "ui/mail/writeMailUI.h"

#include "Game.h"
#include "config/RequestWaits.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "lib/TimeEx.h"
#include "protocol/mail.h"
#include "ui/common/ComTipUI.h"
#include "ui/common/text_ext.h"

writeMailUI::writeMailUI(BaseCom* ctrler, const std::optional<Contact>& receiver,
                         const std::optional<std::string>& answeredTitle)
    : UIer(ctrler) {
    loadLayout("ui/mail/writeMail", ViewType::fullScr);
    if (receiver) setReceivers({*receiver});
    // Answering "Hi" gives "Re：[Hi]", and answering that wraps it once more.
    if (answeredTitle) at<TextField>("tfTitle").setString(formatText("Re：[%s]", *answeredTitle));

    auto& content = at<TextField>("tfContent");
    // The content starts out empty, so sending is disabled until the handler below sees some text.
    at<Widget>("btnSend").changeEnabled(false);
    onEvent(at<TextField>("tfTitle"));
    onEvent(content, {this, [this, &content] { at<Widget>("btnSend").changeEnabled(!content.getString().empty()); }});
    onClick("btnFriend", [] { Game.mailCom->openContactUI(); });
    onClick("btnSend", &writeMailUI::send);
    listenCustomEvent(GlobalEvent::ON_CHOOSE_CONTACT,
                      [this](const Event& event) { setReceivers(event.data.as<ChosenContacts>().list); });
}

// Replaces the earlier choice instead of adding to it.
void writeMailUI::setReceivers(const std::vector<Contact>& receivers) {
    receivers_.clear();
    std::string names;
    for (const auto& [id, name] : receivers) {
        // `receivers_` is still empty for the first name only, because the id is added afterwards;
        // A and B thus become "A,B" with no leading comma.
        names += (receivers_.empty() ? "" : ",") + name;
        receivers_.push_back(id);
    }
    at<Text>("labReceiver").setString(names);
}

// The first objection found is the one shown, so the order counts: receivers, the wait since the
// last letter, the content's length, then blocked words.
std::string writeMailUI::findObjection(const std::string& content) const {
    if (receivers_.empty()) return "收件人不能为空";
    // The wait is measured from the time that `MailCom` noted at the last success or at a reply
    // that the sender is still cooling down.
    if (!RequestWaits::kLetter.isOverAt(Game.mailCom->getLastSendTime(), TimeUtil.getCurTimeStamp()))
        return MailCom::kTooSoonText;
    const int refusal = mailContentRefusal(content);
    if (refusal == MailCode::EmptyContent) return "内容不能为空";
    // Any refusal other than empty content is reported as text that is too long.
    if (refusal != ResultCode::Ok) return "内容过长";
    return Game.checkIsHadBlock(content) ? "内容不合法" : "";
}

void writeMailUI::send() {
    const std::string& content = at<TextField>("tfContent").getString();
    if (const std::string objection = findObjection(content); !objection.empty()) {
        showConfirmTip({.sTip = objection});
        return;
    }
    Game.mailCom->reqToSendMail(receivers_, content, at<TextField>("tfTitle").getString(),
                                {this, [this] { destroy(); }});
}
