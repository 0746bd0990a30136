#include "ui/mail/MailCom.h"

GAME_MODULE(MailCom)
