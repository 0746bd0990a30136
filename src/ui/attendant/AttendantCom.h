#pragma once

#include "lib/BaseCom.h"

/// Develops attendants and opens their views.
class AttendantCom : public BaseCom {};
