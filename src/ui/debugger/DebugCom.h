#pragma once

#include "lib/BaseCom.h"

/// Opens and feeds the debug panel.
class DebugCom : public BaseCom {};
