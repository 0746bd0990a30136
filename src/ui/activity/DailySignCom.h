#pragma once

#include "lib/BaseCom.h"

/// The daily sign-in.
class DailySignCom : public BaseCom {};
