#include "ui/mail/MailCom.h"

GAME_MODULE(MailCom)

void MailCom::openMailBox(int /*box*/) {
    notYetBuiltOpener("MailCom::openMailBox");
}

void MailCom::reqMailList(Task done) {
    notYetBuilt("MailCom::reqMailList");
    done();
}
