#include "ui/mail/MailDB.h"

GAME_MODULE(MailDB)
