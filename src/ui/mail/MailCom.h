#pragma once

#include "lib/BaseCom.h"

/// Fetches, sends and claims mail, and opens its views.
class MailCom : public BaseCom {
public:
    void openMailBox(int box = 0);
    void reqMailList(Task done = {});
};
