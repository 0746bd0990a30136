#pragma once

#include "lib/BaseCom.h"

/// Buys in the shops and opens their views.
class ShopCom : public BaseCom {};
