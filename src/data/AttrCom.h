#pragma once

#include "lib/BaseCom.h"

/// Describes any reward, cost or attribute for display.
class AttrCom : public BaseCom {};
