#pragma once

#include "lib/BaseCom.h"

/// The player's mail.
class MailDB : public BaseCom {
public:
    int getAllRedNum() const;
};
