#pragma once

#include "lib/BaseCom.h"

/// Develops talismans and opens their views.
class TalismanCom : public BaseCom {};
