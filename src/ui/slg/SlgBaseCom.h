#pragma once

#include "lib/BaseCom.h"

/// The world's parameters and state, and the requests that change them.
class SlgBaseCom : public BaseCom {};
