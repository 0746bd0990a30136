/*
 * Connects the server's marquee commands to the queue and the banner. A message is stored before
 * the banner is woken, because the banner pulls from the queue itself.
 */
#include "ui/marquee/MsgCom.h"

#include "ui/marquee/MsgDisplayer.h"

GAME_MODULE(MsgCom)

MsgCom::MsgCom() {
    registerNetHandler(cmd::MarqueeMsg, [this](const s2c_marquee_msg& message) {
        db_.pushMsg(MsgType::SysMsg, message);
        showMsg();
    });
    registerNetHandler(cmd::MarqueeClear, [this](const CodeReply& reply) {
        if (reply.code == 0) db_.clearUnimportantMsg();
    });
}

void MsgCom::showMsg() {
    (isOpen<MsgDisplayer>() ? *getView<MsgDisplayer>() : openView<MsgDisplayer>(this)).showMsg();
}
