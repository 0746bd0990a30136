#include "ui/mail/MailDB.h"

GAME_MODULE(MailDB)

int MailDB::getAllRedNum() const {
    notYetBuilt("MailDB::getAllRedNum");
    return 0;
}
