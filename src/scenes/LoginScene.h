#pragma once

#include "scenes/ViewBase.h"

/// Holds the login screen.
class LoginScene : public ViewBase {
protected:
    void onCreate() override;
};
