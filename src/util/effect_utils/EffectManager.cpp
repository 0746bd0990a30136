#include "util/effect_utils/EffectManager.h"

GAME_MODULE(EffectManager)
