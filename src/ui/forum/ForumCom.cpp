#include "ui/forum/ForumCom.h"

GAME_MODULE(ForumCom)
