#pragma once

#include "lib/BaseCom.h"

/// The home city's training platform.
class CCJuLingTaiCom : public BaseCom {};
