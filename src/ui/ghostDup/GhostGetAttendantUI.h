#pragma once

#include "ui/common/UIer.h"

class GhostDupCom;

/// The attendants that the server lends for a new tower run; a touch closes it.
class GhostGetAttendantUI : public UIer {
public:
    explicit GhostGetAttendantUI(GhostDupCom* ctrler);
};
