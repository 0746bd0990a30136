#pragma once

#include "lib/BaseCom.h"

/// Runs the activities and opens their views.
class ActivityCom : public BaseCom {};
