#pragma once

#include "lib/BaseCom.h"

/// Controls the world-map view.
class SlgMapCom : public BaseCom {};
