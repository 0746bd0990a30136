#pragma once

#include "lib/BaseCom.h"

/// The shops' goods and what was bought of them.
class ShopDB : public BaseCom {
public:
    bool getCheckRandomRed() const;
};
