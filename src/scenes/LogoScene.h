#pragma once

#include "scenes/ViewBase.h"

/// Shows the logo until the server list has arrived, then opens the entry screen.
class LogoScene : public ViewBase {
protected:
    void onCreate() override;

private:
    void fetchServerList();
    void fadeOutAfter(double seconds);
};
