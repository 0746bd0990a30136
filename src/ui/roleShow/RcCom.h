#pragma once

#include "lib/BaseCom.h"

/// Shows the card that introduces a character.
class RcCom : public BaseCom {};
