#pragma once

#include "lib/BaseCom.h"

/// Canned actions for nodes.
class ActionEx : public BaseCom {};
