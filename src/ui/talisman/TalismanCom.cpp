#include "ui/talisman/TalismanCom.h"

GAME_MODULE(TalismanCom)
