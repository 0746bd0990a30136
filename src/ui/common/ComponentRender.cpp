#include "ui/common/ComponentRender.h"

GAME_MODULE(ComponentRender)
