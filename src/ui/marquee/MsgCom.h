#pragma once

#include "lib/BaseCom.h"

/// Runs the marquee.
class MsgCom : public BaseCom {};
