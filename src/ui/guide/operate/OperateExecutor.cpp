#include "ui/guide/operate/OperateExecutor.h"

GAME_MODULE(OperateExecutor)
