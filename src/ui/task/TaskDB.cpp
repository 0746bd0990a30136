#include "ui/task/TaskDB.h"

GAME_MODULE(TaskDB)
