#pragma once

#include "ui/common/UIer.h"

class LoginCom;

/// The notice of the chosen server, while that is in maintenance.
class ContentViewMaintain : public UIer {
public:
    explicit ContentViewMaintain(LoginCom& ctrler);
};
