#include "ui/task/TaskCom.h"

GAME_MODULE(TaskCom)
