#pragma once

#include "lib/BaseCom.h"

/// Runs the seven-day event.
class SevenDayCom : public BaseCom {};
