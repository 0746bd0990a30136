#include "util/RichTextUtil.h"

GAME_MODULE(RichTextUtil)
