#pragma once

#include "lib/BaseCom.h"

/// Makes and runs scripted effects.
class EffectManager : public BaseCom {};
